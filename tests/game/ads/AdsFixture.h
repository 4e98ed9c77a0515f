#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/PersistentObjects.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/SdkService.h"
#include "tests/support/SceneFixture.h"

// A headless runtime with a deterministic ad network (loads take 1 s, the viewer waits to be
// told what to do) and the run-long ad objects in place.
class AdsFixture : public testing_support::SceneFixture {
  protected:
    static adnet::Config NetworkConfig() {
        adnet::Config c;
        c.deterministic = true;
        c.loadDelaySeconds = 1;
        c.video = adnet::VideoViewer::Manual;
        c.interstitialAutoCloseSeconds = 0;
        return c;
    }

    explicit AdsFixture(adnet::Config config = NetworkConfig()) {
        if (!MediationSettings::EnsureLoaded()) ADD_FAILURE() << "ads.json did not load";
        MediationSettings::userConsent = false;
        network =
            &runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, config)).Network();
        Load([](engine::Scene&) {});
        content::EnsurePersistentAdObjects(runtime);
    }

    AdsPlugin& Ads() { return *AdsPlugin::Instance(); }
    adnet::Viewer& Viewer() { return network->GetViewer(); }
    std::string Showing() { return Viewer().Current().unitId; }

    // Lines logged since the last call.
    std::vector<std::string> NewLines() {
        const std::vector<std::string> all = log.Lines();
        std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return lines;
    }
    void SkipLines() { seen_ = log.Lines().size(); }
    // Position of a line in the log, or -1.
    int IndexOf(const std::string& line) const {
        const auto all = log.Lines();
        auto it = std::find(all.begin(), all.end(), line);
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }

    adnet::Sdk* network = nullptr;

  private:
    size_t seen_ = 0;
};
