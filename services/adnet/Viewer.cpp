/*
 * Acts on the ads on screen as a person would. WatchToEnd and CloseNow note the generation of the
 * current showing and post a Finish with it, which ties the action to the ad that was up when it
 * was asked for. LeaveApplication instead looks at the slot when its item runs.
 */
#include "services/adnet/Viewer.h"

#include "services/adnet/BannerView.h"
#include "services/adnet/Core.h"

namespace adnet {

Viewer::Showing Viewer::Current() const {
    std::lock_guard lock(core_->mutex);
    return Showing{core_->showing.kind, core_->showing.unitId};
}

void Viewer::WatchToEnd() {
    uint64_t generation = 0;
    {
        std::lock_guard lock(core_->mutex);
        generation = core_->showing.generation;
    }
    Core* core = core_.get();
    core_->loop.Post(0, [core, generation] { core->Finish(generation, true); });
}

void Viewer::CloseNow() {
    uint64_t generation = 0;
    {
        std::lock_guard lock(core_->mutex);
        generation = core_->showing.generation;
    }
    Core* core = core_.get();
    core_->loop.Post(0, [core, generation] { core->Finish(generation, false); });
}

void Viewer::LeaveApplication() {
    Core* core = core_.get();
    core_->loop.Post(0, [core] {
        std::function<void()> leave;
        {
            std::lock_guard lock(core->mutex);
            // Copied out so that the callback runs without the lock; an empty one is skipped.
            leave = core->showing.leave;
        }
        if (leave) leave();
    });
}

void Viewer::ClickBanner(std::string_view unitId) {
    std::shared_ptr<BannerView> target;
    {
        std::lock_guard lock(core_->mutex);
        // The loop does not stop at a match, so of several live banners with the same unit id the
        // one created last is clicked.
        for (auto& weak : core_->banners)
            if (auto banner = weak.lock(); banner && banner->UnitId() == unitId) target = banner;
    }
    if (target) target->Click();
}

void Viewer::SetFill(bool fill) {
    std::lock_guard lock(core_->mutex);
    const double rate = fill ? 1 : 0;
    core_->config.bannerFill = core_->config.interstitialFill = core_->config.rewardedFill = rate;
}

}  // namespace adnet
