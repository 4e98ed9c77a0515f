/*
 * Runs the rewarded video through load, show and finish, its flags guarded by Core's mutex. Load
 * records the request and gives Core a step that turns loading_ into the result. Show fills Core's
 * showing slot, posts the opening events and, unless the viewer is Manual, posts a call to Core's
 * Finish for later. The close callback left in the slot leads to Finished, which frees the object
 * for another load and raises the last events.
 */
#include "services/adnet/RewardedVideo.h"

#include "services/adnet/Core.h"

namespace adnet {

RewardedVideo::RewardedVideo(std::shared_ptr<Core> core) : core_(std::move(core)) {}

void RewardedVideo::SetEvents(RewardedEvents events) {
    std::lock_guard lock(core_->mutex);
    events_ = std::move(events);
}

void RewardedVideo::Load(const Request& request, std::string unitId) {
    bool fills = false;
    {
        std::lock_guard lock(core_->mutex);
        if (loading_ || loaded_ || showing_) return;
        core_->RecordLoad(AdKind::Rewarded, unitId, request);
        // Replaced only once the load is accepted, so an ignored call leaves the current unit id
        // alone. The move comes after RecordLoad, which still needs the string.
        unitId_ = std::move(unitId);
        fills = core_->Fills(AdKind::Rewarded);
        loading_ = true;
    }
    core_->AnswerLoad(weak_from_this(), fills, [fills](RewardedVideo& self) {
        if (!self.loading_) return false;
        self.loading_ = false;
        self.loaded_ = fills;
        return true;
    });
}

bool RewardedVideo::IsLoaded() const {
    std::lock_guard lock(core_->mutex);
    return loaded_;
}

bool RewardedVideo::IsLoading() const {
    std::lock_guard lock(core_->mutex);
    return loading_;
}

bool RewardedVideo::IsShowing() const {
    std::lock_guard lock(core_->mutex);
    return showing_;
}

std::string RewardedVideo::UnitId() const {
    std::lock_guard lock(core_->mutex);
    return unitId_;
}

void RewardedVideo::Show() {
    std::weak_ptr<RewardedVideo> weak = weak_from_this();
    uint64_t generation = 0;
    VideoViewer viewer;
    double after = 0;
    {
        std::lock_guard lock(core_->mutex);
        // The slot is shared with interstitials, so one of those on screen also blocks the video,
        // which then stays loaded for a later Show.
        if (!loaded_ || core_->showing.kind != AdKind::None) return;
        loaded_ = false;
        showing_ = true;
        generation = ++core_->showGeneration;
        core_->showing =
            Core::Showing{AdKind::Rewarded, unitId_, generation,
                          [weak](bool watched) {
                              if (auto self = weak.lock()) self->Finished(watched);
                          },
                          [weak] {
                              if (auto self = weak.lock())
                                  self->Raise([](const RewardedEvents& e) {
                                      e.leavingApplication ? e.leavingApplication() : void();
                                  });
                          }};
        // Read under the lock together with the delay. WatchToEnd ends after videoSeconds as
        // watched; another viewer ends after closeEarlySeconds as not watched; for Manual the
        // delay goes unused, since no end is posted.
        viewer = core_->config.video;
        after = viewer == VideoViewer::WatchToEnd ? core_->config.videoSeconds
                                                  : core_->config.closeEarlySeconds;
    }
    // Both events share one queued item, so no other work of the worker thread comes between
    // opening and started.
    core_->loop.Post(0, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->Raise([](const RewardedEvents& e) { e.opening ? e.opening() : void(); });
        self->Raise([](const RewardedEvents& e) { e.started ? e.started() : void(); });
    });
    if (viewer != VideoViewer::Manual) {
        // A raw pointer, because a shared_ptr in Core's own queue would make Core keep itself
        // alive.
        Core* core = core_.get();
        const bool watched = viewer == VideoViewer::WatchToEnd;
        core_->loop.Post(after, [core, generation, watched] { core->Finish(generation, watched); });
    }
}

// On the worker: the reward (when watched to its end) comes just before the close.
void RewardedVideo::Finished(bool watched) {
    Reward reward;
    RewardedEvents events;
    {
        std::lock_guard lock(core_->mutex);
        // Cleared before the handlers run, so a new Load is accepted from within them.
        showing_ = false;
        reward = Reward{core_->config.rewardType, core_->config.rewardAmount};
        // One copy serves both calls below: handlers set during the reward take effect only after
        // this close.
        events = events_;
    }
    if (watched && events.rewarded) events.rewarded(reward);
    if (events.closed) events.closed();
}

void RewardedVideo::Raise(void (*pick)(const RewardedEvents&)) {
    RewardedEvents events;
    {
        std::lock_guard lock(core_->mutex);
        events = events_;
    }
    pick(events);
}

}  // namespace adnet
