/*
 * Takes a full-screen ad from load to show to close, its flags guarded by the mutex of the shared
 * Core. Load sets loading_ and gives Core a step that settles the result; Show claims Core's one
 * showing slot and posts the opening event and, if configured, an automatic close. Callbacks that
 * reach back to the ad hold weak pointers, so a queued one does nothing once the ad is gone.
 * Handlers are copied under the lock and called after its release, so a slow one does not block
 * other calls.
 */
#include "services/adnet/Interstitial.h"

#include "services/adnet/Core.h"

namespace adnet {

Interstitial::Interstitial(std::shared_ptr<Core> core, std::string unitId)
    : core_(std::move(core)), unitId_(std::move(unitId)) {}

void Interstitial::SetEvents(AdEvents events) {
    std::lock_guard lock(core_->mutex);
    events_ = std::move(events);
}

void Interstitial::Load(const Request& request) {
    bool fills = false;
    {
        std::lock_guard lock(core_->mutex);
        if (destroyed_ || loading_ || loaded_ || showing_) return;
        core_->RecordLoad(AdKind::Interstitial, unitId_, request);
        // The outcome is settled here, when the load is asked for, and carried along to the
        // answer.
        fills = core_->Fills(AdKind::Interstitial);
        loading_ = true;
    }
    core_->AnswerLoad(weak_from_this(), fills, [fills](Interstitial& self) {
        // A Destroy between the request and its answer ends up here: the flags stay as they are.
        if (self.destroyed_ || !self.loading_) return false;
        self.loading_ = false;
        self.loaded_ = fills;
        return true;
    });
}

bool Interstitial::IsLoaded() const {
    std::lock_guard lock(core_->mutex);
    return loaded_;
}

bool Interstitial::IsLoading() const {
    std::lock_guard lock(core_->mutex);
    return loading_;
}

bool Interstitial::IsShowing() const {
    std::lock_guard lock(core_->mutex);
    return showing_;
}

bool Interstitial::IsDestroyed() const {
    std::lock_guard lock(core_->mutex);
    return destroyed_;
}

void Interstitial::Show() {
    std::weak_ptr<Interstitial> weak = weak_from_this();
    uint64_t generation = 0;
    double autoClose = 0;
    {
        std::lock_guard lock(core_->mutex);
        if (destroyed_ || !loaded_ || core_->showing.kind != AdKind::None) return;
        loaded_ = false;
        showing_ = true;
        // The number goes with the posted close, to tell this showing from a later one.
        generation = ++core_->showGeneration;
        core_->showing =
            Core::Showing{AdKind::Interstitial, unitId_, generation,
                          [weak](bool) {
                              // The argument says whether the ad was watched to its end, which
                              // makes no difference to an interstitial.
                              if (auto self = weak.lock()) self->Closed();
                          },
                          [weak] {
                              if (auto self = weak.lock())
                                  self->Raise([](const AdEvents& e) {
                                      e.leavingApplication ? e.leavingApplication() : void();
                                  });
                          }};
        autoClose = core_->config.interstitialAutoCloseSeconds;
    }
    core_->loop.Post(0, [weak] {
        if (auto self = weak.lock())
            self->Raise([](const AdEvents& e) { e.opening ? e.opening() : void(); });
    });
    if (autoClose > 0) {
        // A raw pointer, because a shared_ptr waiting in Core's own queue would make Core keep
        // itself alive.
        Core* core = core_.get();
        core_->loop.Post(autoClose, [core, generation] { core->Finish(generation, false); });
    }
}

void Interstitial::Closed() {
    {
        std::lock_guard lock(core_->mutex);
        // Cleared before the event is raised, so a closed handler can already call Load for the
        // next ad.
        showing_ = false;
    }
    Raise([](const AdEvents& e) { e.closed ? e.closed() : void(); });
}

void Interstitial::Destroy() {
    std::lock_guard lock(core_->mutex);
    destroyed_ = true;
    loading_ = loaded_ = false;
    events_ = AdEvents{};
    // One destroyed while on screen leaves the screen without a closed event.
    if (showing_ && core_->showing.kind == AdKind::Interstitial) core_->showing = Core::Showing{};
    showing_ = false;
}

void Interstitial::Raise(void (*pick)(const AdEvents&)) {
    AdEvents events;
    {
        std::lock_guard lock(core_->mutex);
        // Tested under the same lock that Destroy takes, so a Raise that starts after Destroy
        // calls no handler.
        if (destroyed_) return;
        events = events_;
    }
    pick(events);
}

}  // namespace adnet
