/*
 * Owns the Core that the ad objects share, and makes those objects. Settings and the load log are
 * read and written under Core's mutex, and the getters return copies, so a caller holds nothing
 * that another thread may change.
 */
#include "services/adnet/Sdk.h"

namespace adnet {

// Core must exist first, as the rewarded video and the viewer are both built from it.
Sdk::Sdk(Config config)
    : core_(std::make_shared<Core>(std::move(config))),
      rewarded_(std::make_shared<RewardedVideo>(core_)),
      viewer_(core_) {}

// The worker stops first, so no event runs against a half-destroyed SDK; ad objects the app
// still holds go quiet.
Sdk::~Sdk() {
    // An ad object the app still holds keeps Core alive past this point, so stopping the worker
    // cannot be left to Core's own end.
    core_->loop.Stop();
}

void Sdk::Initialise(std::string applicationId) {
    std::lock_guard lock(core_->mutex);
    core_->initialised = true;
    core_->appId = std::move(applicationId);
}

bool Sdk::IsInitialised() const {
    std::lock_guard lock(core_->mutex);
    return core_->initialised;
}

std::string Sdk::ApplicationId() const {
    std::lock_guard lock(core_->mutex);
    return core_->appId;
}

void Sdk::SetPauseAppWhileFullscreen(bool pause) {
    std::lock_guard lock(core_->mutex);
    core_->pauseAppWhileFullscreen = pause;
}

bool Sdk::PausesAppWhileFullscreen() const {
    std::lock_guard lock(core_->mutex);
    return core_->pauseAppWhileFullscreen;
}

std::shared_ptr<BannerView> Sdk::CreateBanner(std::string unitId, AdSize size,
                                              AdPosition position) {
    auto banner = std::make_shared<BannerView>(core_, std::move(unitId), size, position);
    std::lock_guard lock(core_->mutex);
    // The list holds weak pointers, leaving ownership with the app. Sweeping out the expired ones
    // on each creation keeps dropped banners from piling up.
    std::erase_if(core_->banners, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    core_->banners.push_back(banner);
    return banner;
}

std::shared_ptr<Interstitial> Sdk::CreateInterstitial(std::string unitId) {
    return std::make_shared<Interstitial>(core_, std::move(unitId));
}

std::vector<LoadRecord> Sdk::Loads() const {
    std::lock_guard lock(core_->mutex);
    return {core_->loads.begin(), core_->loads.end()};
}

Config Sdk::CurrentConfig() const {
    std::lock_guard lock(core_->mutex);
    return core_->config;
}

}  // namespace adnet
