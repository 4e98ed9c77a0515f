/*
 * Turns a placement into calls on AdsPlugin and writes that placement's log line. The int overload
 * checks the range and forwards to the enum one, which picks the ad unit. It keeps no ad state of
 * its own: loading, waiting and reloading are left to the ad service.
 */
#include "game/ads/AdsController.h"

#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"

const engine::ClassInfo& AdsController::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("AdsController")
            .Op("ShowAds", static_cast<void (AdsController::*)(int)>(&AdsController::ShowAds));
    return info;
}
void AdsController::OnCreate() {
    engine::Publish(_Instance, this);
    Object().KeepAcrossLoads();
}

void AdsController::OnRemove() {
    engine::Withdraw(_Instance, this);
}

void AdsController::ShowAds(int AdName) {
    // The check comes before the cast, so the switch below sees only the eight placements.
    if (AdName < 0 || AdName > 7) return;
    ShowAds(static_cast<Ads_Type>(AdName));
}

void AdsController::ShowAds(Ads_Type AdName) {
    // The Instance overload taking the runtime also searches the loaded scenes, so it can find a
    // service that has not yet published itself.
    AdsPlugin* ads = AdsPlugin::Instance(Engine());
    // Interstitial placements write their line after the show call; rectangle and banner
    // before theirs. Without an ad service the lines are still written.
    auto interstitial = [&](const std::string& unit, const char* line) {
        if (ads) ads->showInterstitialAd(unit);
        if (line) engine::Log(line);
    };
    switch (AdName) {
        case Ads_Type::Exit:
            interstitial(MediationSettings::interOnAppExitAdUnitId, "show Exit");
            break;
        // MainMenu and Selection share one ad unit and so one loaded ad; only the log line
        // differs.
        case Ads_Type::MainMenu:
            interstitial(MediationSettings::interOnSelectionAdUnitId, "show MainMenu");
            break;
        case Ads_Type::Selection:
            interstitial(MediationSettings::interOnSelectionAdUnitId, "show Selection");
            break;
        case Ads_Type::Pause:
            interstitial(MediationSettings::interOnPauseAdUnitId, "show Pause");
            break;
        case Ads_Type::Success:
            interstitial(MediationSettings::interOnGpEndAdUnitId, "show success");
            break;
        case Ads_Type::Fail:
            interstitial(MediationSettings::interOnGpEndAdUnitId, nullptr);
            break;
        case Ads_Type::Rectangle:
            engine::Log("show rectangle");
            if (ads) {
                // Only the first request creates the rectangle; on later calls this does nothing
                // and the existing view is shown.
                ads->requestRectangleAd(adnet::AdPosition::TopRight);
                ads->showRectangleAd();
            }
            break;
        case Ads_Type::Banner:
            engine::Log("Show Banner");
            // Nothing is requested here, so a banner that was never requested stays absent.
            if (ads) ads->showBannerAd();
            break;
    }
}
