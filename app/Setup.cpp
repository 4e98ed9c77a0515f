#include "app/Setup.h"

#include <cstdlib>

#include "engine/store/Store.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/Config.h"
#include "services/adnet/SdkService.h"
#include "services/analytics/Analytics.h"

namespace app {

bool SetUpRuntime(engine::Runtime& runtime, const Options& options, std::string& error) {
    if (!options.dataDir.empty()) setenv("RONIN_DATA_DIR", options.dataDir.c_str(), 1);
    try {
        runtime.InstallService(std::make_unique<engine::Store>(engine::Store::DefaultFile()));
    } catch (const engine::StoreError& e) {
        error = e.what();
        return false;
    }
    runtime.GetService<analytics::Analytics>().WriteTo(engine::Store::DataDirectory() /
                                                       "analytics.jsonl");

    adnet::Config ads;
    if (!adnet::Config::Load(adnet::Config::DefaultPath(), ads, error)) return false;
    // Headless runs see the same ad events on every machine: produced only as frames step.
    ads.deterministic = options.headless;
    // In the window the player is the viewer: videos and interstitials wait for the
    // on-screen close (--ads may still say otherwise).
    if (!options.headless) {
        ads.video = adnet::VideoViewer::Manual;
        ads.interstitialAutoCloseSeconds = 0;
    }
    for (const std::string& override : options.ads) {
        std::string why;
        if (!ads.ApplyOverride(override, why)) {
            error = "--ads " + override + ": " + why;
            return false;
        }
    }
    runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, std::move(ads)));
    if (!MediationSettings::Load(MediationSettings::DefaultPath(), error)) return false;
    return true;
}

}  // namespace app
