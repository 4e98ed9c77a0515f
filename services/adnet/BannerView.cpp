/*
 * Keeps one banner's state under the core's mutex and delivers its events from the core's loop.
 * Load decides the outcome at once but applies it later through AnswerLoad; Click also posts to
 * the loop, and both report through Raise.
 */
#include "services/adnet/BannerView.h"

#include "services/adnet/Core.h"

namespace adnet {

BannerView::BannerView(std::shared_ptr<Core> core, std::string unitId, AdSize size,
                       AdPosition position)
    : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::SetEvents(AdEvents events) {
    std::lock_guard lock(core_->mutex);
    events_ = std::move(events);
}

void BannerView::Load(const Request& request) {
    bool fills = false;
    uint64_t generation = 0;
    {
        std::lock_guard lock(core_->mutex);
        if (destroyed_) return;
        core_->RecordLoad(AdKind::Banner, unitId_, request);
        fills = core_->Fills(AdKind::Banner);
        // Numbers the loads so that a newer one cancels an older: if load 2 starts before load 1
        // is answered, answer 1 finds loadGeneration_ at 2 and is dropped without an event.
        generation = ++loadGeneration_;
    }
    core_->AnswerLoad(weak_from_this(), fills, [fills, generation](BannerView& self) {
        // AnswerLoad calls this with the mutex already held, so it must not lock again.
        if (self.destroyed_ || self.loadGeneration_ != generation) return false;
        self.loaded_ = fills;
        return true;
    });
}

void BannerView::Show() {
    std::lock_guard lock(core_->mutex);
    // Visibility is independent of loading, so a view may be shown before its ad arrives. After
    // Destroy this does nothing.
    if (!destroyed_) visible_ = true;
}

void BannerView::Hide() {
    std::lock_guard lock(core_->mutex);
    visible_ = false;
}

void BannerView::Destroy() {
    std::lock_guard lock(core_->mutex);
    destroyed_ = true;
    visible_ = false;
    loaded_ = false;
    events_ = AdEvents{};
}

bool BannerView::IsLoaded() const {
    std::lock_guard lock(core_->mutex);
    return loaded_;
}

bool BannerView::IsVisible() const {
    std::lock_guard lock(core_->mutex);
    return visible_;
}

bool BannerView::IsDestroyed() const {
    std::lock_guard lock(core_->mutex);
    return destroyed_;
}

void BannerView::Click() {
    // A weak pointer lets the view go away while the click is queued; the click is then dropped.
    std::weak_ptr<BannerView> weak = weak_from_this();
    core_->loop.Post(0, [weak] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->core_->mutex);
            // Only a banner that is both loaded and visible can be clicked, judged when the task
            // runs rather than when Click was called.
            if (self->destroyed_ || !self->loaded_ || !self->visible_) return;
        }
        // Each Raise checks destroyed_ afresh, so a handler that destroys the view in opening
        // stops the two later events.
        self->Raise([](AdEvents& e) { return e.opening ? e.opening() : void(); });
        self->Raise(
            [](AdEvents& e) { return e.leavingApplication ? e.leavingApplication() : void(); });
        self->Raise([](AdEvents& e) { return e.closed ? e.closed() : void(); });
    });
}

// On the worker: copies the callbacks under the lock and calls the chosen one without it.
void BannerView::Raise(std::function<void(AdEvents&)> pick) {
    AdEvents events;
    {
        std::lock_guard lock(core_->mutex);
        if (destroyed_) return;
        events = events_;
    }
    pick(events);
}

}  // namespace adnet
