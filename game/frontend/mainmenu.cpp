/*
 * Prepares the menu's advertisements and turns a held back key into a question before leaving.
 * OnCreate resets the clock and requests the ads, OnStart shows the banner, and OnFrame then polls
 * the key until isexit is set. No clears that flag so the key can ask again, while Quit leaves
 * through the platform.
 */
#include "game/frontend/mainmenu.h"

#include "engine/core/Live.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"

namespace {
void Show(Ads_Type placement) {
    // Without a live AdsController the placement is skipped and the menu carries on.
    if (AdsController* ads = AdsController::_Instance.Get()) ads->ShowAds(placement);
}
}  // namespace

const engine::ClassInfo& mainmenu::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("mainmenu")
                                              .Op("Play", &mainmenu::Play)
                                              .Op("MoreApps", &mainmenu::MoreApps)
                                              .Op("Quit", &mainmenu::Quit)
                                              .Op("No", &mainmenu::No)
                                              .Field("isexit", &mainmenu::isexit);
    return info;
}

void mainmenu::OnCreate() {
    engine::Publish(Instance, this);
    // The next-level button after the last level comes here with the clock still at 0 from the
    // win.
    Engine().SetTimeScale(1);
    isexit = false;
    // The ad unit ids passed below are read from these settings, so loading them goes first.
    MediationSettings::EnsureLoaded();
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine())) {
        ads->requestBannerAd();
        ads->requestInterstitialAd(MediationSettings::interOnAppExitAdUnitId);
        ads->requestInterstitialAd(MediationSettings::interOnSelectionAdUnitId);
        ads->requestInterstitialAd(MediationSettings::interOnPauseAdUnitId);
        ads->requestInterstitialAd(MediationSettings::interOnGpEndAdUnitId);
        ads->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        // The end of a level puts up a rectangle ad, which may still be showing when the menu
        // opens.
        ads->hideRectangleAd();
    }
}

void mainmenu::OnRemove() {
    engine::Withdraw(Instance, this);
}

void mainmenu::OnStart() {
    Show(Ads_Type::Banner);
}

void mainmenu::OnFrame() {
    // The device back key arrives as escape; holding it opens the question once.
    if (isexit || !Engine().GetService<engine::Input>().GetKey("escape")) return;
    // A panel over the menu (the controls) takes the back key for its own close.
    if (homeMenu && (!homeMenu->ActiveInHierarchy() ||
                     !Engine().GetService<ui::UiSystem>().TakesInput(*homeMenu)))
        return;
    // GetKey holds true on every frame the key is down, so without this flag the panel and the
    // exit ad would be raised again each frame.
    isexit = true;
    if (exitPanel) exitPanel->SetActive(true);
    Show(Ads_Type::Exit);
}

void mainmenu::Play() {
    Show(Ads_Type::MainMenu);
}

void mainmenu::MoreApps(const std::string& Link) {
    Engine().GetService<engine::Platform>().OpenUrl(Link);
}

void mainmenu::Quit() {
    Engine().GetService<engine::Platform>().Quit();
}

void mainmenu::No() {
    // Resets the flag and leaves exitPanel as it is. If the key is still down, the next frame asks
    // again.
    isexit = false;
}
