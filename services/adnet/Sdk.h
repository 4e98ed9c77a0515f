#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/adnet/BannerView.h"
#include "services/adnet/Config.h"
#include "services/adnet/Core.h"
#include "services/adnet/Interstitial.h"
#include "services/adnet/MediationAdapters.h"
#include "services/adnet/RewardedVideo.h"
#include "services/adnet/Viewer.h"

namespace adnet {

// The simulated ad network SDK. Ad objects are made here and raise their events on the
// SDK's worker thread. Calls come from the app's main thread.
class Sdk {
  public:
    explicit Sdk(Config config = {});
    ~Sdk();
    Sdk(const Sdk&) = delete;
    Sdk& operator=(const Sdk&) = delete;

    void Initialise(std::string applicationId);
    bool IsInitialised() const;
    std::string ApplicationId() const;
    // Whether the app is paused while a full-screen ad shows (honoured on phones only).
    void SetPauseAppWhileFullscreen(bool pause);
    bool PausesAppWhileFullscreen() const;

    std::shared_ptr<BannerView> CreateBanner(std::string unitId, AdSize size, AdPosition position);
    std::shared_ptr<Interstitial> CreateInterstitial(std::string unitId);
    // Always the same object.
    const std::shared_ptr<RewardedVideo>& Rewarded() const { return rewarded_; }

    MediationAdapters& Adapters() { return adapters_; }
    Viewer& GetViewer() { return viewer_; }

    // Deterministic mode: lets dt seconds of network time pass and returns once the worker
    // has raised every event of that time. Real-time mode: nothing.
    void Pump(double dt) { core_->loop.Pump(dt); }
    bool Deterministic() const { return core_->loop.Deterministic(); }

    // The latest loads asked for (up to Core::kKeptLoads), in order: what the network received.
    std::vector<LoadRecord> Loads() const;
    Config CurrentConfig() const;

  private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<RewardedVideo> rewarded_;
    MediationAdapters adapters_;
    Viewer viewer_;
};

}  // namespace adnet
