/*
 * Checks the ad plugin against the deterministic network: what it starts, which loads it asks for,
 * which object it holds for each unit, and the exact log lines in their order. Requests create ads
 * held in dictionaries by unit id, simulated time completes their loads, and events reach the
 * plugin's handlers as frames run. The log is read in slices, so a test calls SkipLines or
 * NewLines just before the step whose lines it wants. Interstitials and banners work without
 * initialisation, while the rewarded video needs initiliazePlugin first.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Leaves the plugin uninitialised, so a test that needs the adapters or the rewarded video must
// call initiliazePlugin itself.
class AdsPluginTest : public AdsFixture {};

TEST_F(AdsPluginTest, InitialiseStartsTheNetworkAndEveryAdapterWithTheConsentAnswer) {
    // Both answers go to the same plugin, so the second pass also shows that a later refusal
    // replaces an earlier consent everywhere.
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        SkipLines();
        Ads().initiliazePlugin(consent);
        EXPECT_EQ(NewLines(),
                  (Lines{"permissions granted", std::string("initiliazePlugin with consent: ") +
                                                    (consent ? "True" : "False")}));
        EXPECT_EQ(MediationSettings::userConsent, consent);
        EXPECT_TRUE(network->IsInitialised());
        EXPECT_EQ(network->ApplicationId(), MediationSettings::applicationId);
        EXPECT_TRUE(network->PausesAppWhileFullscreen());
        EXPECT_NE(Ads().rewardedAd, nullptr);
        const auto& adapters = network->Adapters();
        EXPECT_TRUE(adapters.a.Initialised());
        EXPECT_EQ(adapters.a.UserConsent(), consent);
        // This adapter's flag is the opposite of the others: consent true must give a restriction
        // of false.
        EXPECT_EQ(adapters.b.RestrictDataCollection(), !consent);
        EXPECT_EQ(adapters.c.ConsentMetadata(), consent);
        EXPECT_EQ(adapters.d.Consent(), consent);
    }
    const auto& asked = runtime.GetService<engine::Platform>().RequestedPermissions();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "WRITE_EXTERNAL_STORAGE"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "READ_EXTERNAL_STORAGE"), asked.end());
}

// The parameter is the consent answer, so that the request contents are checked with and without
// it.
class AdRequestTest : public AdsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(AdRequestTest, EveryRequestCarriesTheTestDevicesKeywordAndConsent) {
    const bool consent = GetParam();
    Ads().initiliazePlugin(consent);
    Ads().requestBannerAd();
    Ads().requestRectangleAd(adnet::AdPosition::TopRight);
    Ads().requestInterstitialAd(MediationSettings::interOnPauseAdUnitId);
    Ads().requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    // The video has to be loaded before it can be shown and closed, and that close is what
    // produces the fifth load.
    Seconds(1.1f);
    Ads().showRewardedVideo();
    Viewer().CloseNow();  // the close asks for the next video
    Frames(2);
    const auto loads = network->Loads();
    // Banner, rectangle, interstitial and video make four; the video asked for again at the close
    // is the fifth and comes last.
    ASSERT_EQ(loads.size(), 5u);
    EXPECT_EQ(loads.back().kind, adnet::AdKind::Rewarded);
    for (const auto& load : loads) {
        SCOPED_TRACE(load.unitId);
        const adnet::Request& r = load.request;
        EXPECT_TRUE(r.IsTestDevice("SIMULATOR"));
        EXPECT_TRUE(r.IsTestDevice(MediationSettings::testDeviceId));
        EXPECT_EQ(r.Keywords(), Lines{"game"});
        const adnet::MediationExtras* e = r.MediationFor("E");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->values.at("consentRegulationApplies"), "true");
        EXPECT_EQ(e->values.at("consentString"), consent ? "1" : "0");
        // The value runs against the consent string: with consent the string is "1" and this is
        // "0", without it they swap.
        EXPECT_EQ(r.Extra("npa"), consent ? "0" : "1");
    }
}

INSTANTIATE_TEST_SUITE_P(Consent, AdRequestTest, ::testing::Bool());

TEST_F(AdsPluginTest, SecondInterstitialRequestWhileLoadingOnlyLogsItsState) {
    const std::string unit = MediationSettings::interOnPauseAdUnitId;
    Ads().requestInterstitialAd(unit);
    // Nothing was skipped beforehand, so this also requires that the fixture's own setup logs no
    // line.
    EXPECT_EQ(NewLines(), (Lines{"requestInterstitialAd(): with AdUnit: " + unit,
                                 "createInterstitialAd() with adUnit: " + unit}));
    Ads().requestInterstitialAd(unit);
    // While an ad for the unit is loading or loaded, a request must stop after reporting its state
    // and leave the held ad alone.
    EXPECT_EQ(NewLines(), (Lines{"requestInterstitialAd(): isLoading True",
                                 "requestInterstitialAd(): isLoaded False"}));
    Seconds(1.1f);
    EXPECT_EQ(NewLines(), Lines{"HandleInterstitialLoaded event received"});
    Ads().requestInterstitialAd(unit);
    EXPECT_EQ(NewLines(), (Lines{"requestInterstitialAd(): isLoading False",
                                 "requestInterstitialAd(): isLoaded True"}));
    // Three requests were made, but just the first may reach the network.
    EXPECT_EQ(network->Loads().size(), 1u);
}

TEST_F(AdsPluginTest, InterstitialShownWhileLoadingAppearsAtTheNextPollAfterItsLoad) {
    const std::string unit = MediationSettings::interOnGpEndAdUnitId;
    // Frames last 1/60 s, so 3 + 57 = 60 of them reach 1.0 s, 62 reach 1.033 and 64 reach 1.067.
    // The wait begun by the show call looks every 0.1 s, counted from that call at 0.05, so the
    // poll at 1.05 falls between the last two checks.
    Ads().requestInterstitialAd(unit);
    Frames(3);  // t = 0.05: polls follow at 0.15, 0.25, … 1.05
    SkipLines();
    Ads().showInterstitialAd(unit);
    EXPECT_EQ(NewLines(), Lines{"Interstitial video ad is not ready yet"});
    Frames(57);  // t = 1.0: the load completes at the end of this frame
    EXPECT_TRUE(Ads()._interstitialPluginsDict.at(unit)->IsLoaded());
    Frames(2);  // 1.033: a per-frame poll would have shown it by now
    EXPECT_EQ(Viewer().Current().kind, adnet::AdKind::None);
    Frames(2);  // 1.067: the 1.05 poll has run
    EXPECT_EQ(Showing(), unit);
    EXPECT_EQ(Ads()._tempid, unit);
}

TEST_F(AdsPluginTest, WaitForAnInterstitialStandsStillWhileGameTimeIsStopped) {
    const std::string unit = MediationSettings::interOnGpEndAdUnitId;
    Ads().requestInterstitialAd(unit);
    // The load still completes with game time stopped, but the wait for it counts game time and
    // makes no poll. A stopped game therefore gets no ad until it runs again.
    runtime.SetTimeScale(0);
    Ads().showInterstitialAd(unit);
    Seconds(3);
    EXPECT_TRUE(Ads()._interstitialPluginsDict.at(unit)->IsLoaded());
    EXPECT_EQ(Viewer().Current().kind, adnet::AdKind::None);
    runtime.SetTimeScale(1);
    // Slightly more than one 0.1 s poll interval, so one poll is sure to have run.
    Seconds(0.15f);
    EXPECT_EQ(Showing(), unit);
}

TEST_F(AdsPluginTest, ShowOrDestroyOfAnUnrequestedUnitDoesNothing) {
    SkipLines();
    Ads().showInterstitialAd("never-requested");
    Ads().destroyInterstitialAd("never-requested");
    Ads().showBannerAd("never-requested");
    Ads().showRewardedVideo();  // before initialisation: no video object
    Frames(10);
    EXPECT_TRUE(NewLines().empty());
    EXPECT_TRUE(network->Loads().empty());
    // Must answer false, not fail, when there is no video object yet.
    EXPECT_FALSE(Ads().rewardedAvailable());
}

TEST_F(AdsPluginTest, ClosedInterstitialIsRequestedAgainBeforeTheCloseIsLogged) {
    const std::string unit = MediationSettings::interOnSelectionAdUnitId;
    Ads().requestInterstitialAd(unit);
    Seconds(1.1f);
    // Held here because the dictionary entry is about to be replaced, and the old ad is examined
    // afterwards.
    const auto first = Ads()._interstitialPluginsDict.at(unit);
    Ads().showInterstitialAd(unit);
    Frames(2);
    SkipLines();
    Viewer().CloseNow();
    Frames(2);
    // The close handler makes the new request first and logs itself last. An ad that has been
    // shown no longer counts as loaded, which is why the request goes through to a new creation.
    EXPECT_EQ(NewLines(), (Lines{"requestInterstitialAd(): isLoading False",
                                 "requestInterstitialAd(): isLoaded False",
                                 "requestInterstitialAd(): with AdUnit: " + unit,
                                 "createInterstitialAd() with adUnit: " + unit,
                                 "HandleInterstitialClosed event received"}));
    const auto second = Ads()._interstitialPluginsDict.at(unit);
    // An interstitial is used once: the unit id stays the same, but a new object takes its place
    // and the old one is destroyed.
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_TRUE(second->IsLoading());
}

TEST_F(AdsPluginTest, RequestForAnInterstitialOnScreenLeavesItThere) {
    const std::string unit = MediationSettings::interOnSelectionAdUnitId;
    Ads().requestInterstitialAd(unit);
    Seconds(1.1f);
    Ads().showInterstitialAd(unit);
    const auto shown = Ads()._interstitialPluginsDict.at(unit);
    Ads().requestInterstitialAd(unit);  // a screen that asks again while the ad is up
    // Replacing the entry would destroy the ad the player is looking at, so the same object must
    // stay held until it is closed.
    EXPECT_EQ(Ads()._interstitialPluginsDict.at(unit), shown);
    EXPECT_EQ(Showing(), unit);
    Viewer().CloseNow();
    Frames(2);
    EXPECT_NE(Ads()._interstitialPluginsDict.at(unit), shown);
}

TEST_F(AdsPluginTest, RectangleIsRequestedOncePerRunWhereverItIsAskedFor) {
    Ads().requestRectangleAd(adnet::AdPosition::TopRight);
    const auto view = Ads()._bannerPluginsDict.at(MediationSettings::rectangleAdUnitId);
    // The different corner is deliberate: the second call must neither move the existing view nor
    // start another load.
    Ads().requestRectangleAd(adnet::AdPosition::BottomLeft);
    EXPECT_EQ(Ads()._bannerPluginsDict.at(MediationSettings::rectangleAdUnitId), view);
    EXPECT_EQ(view->Position(), adnet::AdPosition::TopRight);
    EXPECT_EQ(view->Size(), adnet::AdSize::MediumRectangle());
    EXPECT_EQ(network->Loads().size(), 1u);

    Ads().showRectangleAd();
    EXPECT_TRUE(view->IsVisible());
    SkipLines();
    Ads().hideRectangleAd();
    EXPECT_EQ(NewLines(), Lines{"hideBanner called"});
    EXPECT_FALSE(view->IsVisible());
    Ads().destroyRectangleAd();
    EXPECT_TRUE(view->IsDestroyed());
    // Destroying must drop the dictionary entry as well as the view, or the plugin would go on
    // holding a dead one.
    EXPECT_EQ(Ads()._bannerPluginsDict.count(MediationSettings::rectangleAdUnitId), 0u);
}

TEST_F(AdsPluginTest, BannerEventsReachTheirHandlers) {
    Ads().requestBannerAd();
    Seconds(1.1f);
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
    Ads().showBannerAd();
    Viewer().ClickBanner(MediationSettings::bannerAdUnitId);
    // Skipping after the click loses nothing, because the events are logged only when the
    // following frames deliver them.
    SkipLines();
    Frames(2);
    EXPECT_EQ(NewLines(),
              (Lines{"HandleAdOpened event received", "HandleAdLeftApplication event received",
                     "HandleAdClosed event received"}));
    // Makes the next load fail. The failure also takes the load delay to arrive, hence the wait
    // after the request.
    Viewer().SetFill(false);
    Ads().requestRectangleAd(adnet::AdPosition::TopRight);
    Seconds(1.1f);
    EXPECT_EQ(NewLines(), Lines{"HandleFailedToReceiveAd event received with message: No fill"});
}

// --- rewarded video

class RewardedVideoTest : public AdsFixture {
  protected:
    // Every test starts with consent given, a completion listener in place and a video already
    // loaded.
    RewardedVideoTest() {
        Ads().initiliazePlugin(true);
        Ads().onCompleteRewardedVideo.Add([this] {
            ++completions;
            // Samples the log at the moment of completion, which shows whether the close had been
            // handled by then.
            closedBeforeCompletion = log.Contains("HandleRewardBasedVideoClosed event received");
        });
        Ads().requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        Seconds(1.1f);
    }
    int completions = 0;
    bool closedBeforeCompletion = false;
};

TEST_F(RewardedVideoTest, ClosedBeforeItsRewardGivesNoCompletionAndLoadsTheNext) {
    ASSERT_TRUE(Ads().rewardedAvailable());
    Ads().showRewardedVideo();
    Frames(2);
    SkipLines();
    Viewer().CloseNow();
    Frames(2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Ads()._IsRewardedComplete);
    // Here the close is logged first and the next request follows, the reverse of the
    // interstitial's order.
    EXPECT_EQ(NewLines(), (Lines{"HandleRewardBasedVideoClosed event received",
                                 "requestRewardedVideo(): isLoading False",
                                 "requestRewardedVideo(): isLoaded False"}));
    EXPECT_TRUE(Ads().rewardedAd->IsLoading());
}

TEST_F(RewardedVideoTest, WatchedToItsRewardGivesExactlyOneCompletionAtClose) {
    SkipLines();
    Ads().showRewardedVideo();
    Frames(2);
    EXPECT_EQ(NewLines(), (Lines{"HandleRewardBasedVideoOpened event received",
                                 "HandleRewardBasedVideoStarted event received"}));
    Viewer().WatchToEnd();
    Frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(closedBeforeCompletion);
    // The flag must not outlive its completion, or the next video could pay when closed early.
    EXPECT_FALSE(Ads()._IsRewardedComplete);
    // The reward line must come directly before the close line. If both were missing, the sides
    // would be 0 and -1, so absence fails as well.
    EXPECT_EQ(IndexOf("HandleRewardBasedVideoRewarded event received for 1 coins") + 1,
              IndexOf("HandleRewardBasedVideoClosed event received"));
    // Long enough for the next video to load, showing that its arrival does not raise a second
    // completion.
    Seconds(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Ads().rewardedAvailable());  // the next one, requested at close
}

TEST_F(RewardedVideoTest, CloseWithoutSubscribersStillClearsTheFlagAndRequestsTheNext) {
    // An empty list takes away the listener added by the constructor, so the close runs with
    // nobody to tell.
    Ads().onCompleteRewardedVideo = engine::Subscribers<>{};
    Ads().showRewardedVideo();
    Viewer().WatchToEnd();
    Frames(3);
    EXPECT_FALSE(Ads()._IsRewardedComplete);
    EXPECT_TRUE(Ads().rewardedAd->IsLoading());
}

TEST_F(RewardedVideoTest, ShowWithoutALoadedVideoSaysSo) {
    Ads().showRewardedVideo();
    Viewer().CloseNow();
    Frames(2);
    SkipLines();
    Ads().showRewardedVideo();  // the next one is still loading
    // Once the plugin is initialised a video object exists, so a show that comes too early is
    // logged, whereas before initialisation it is silent.
    EXPECT_EQ(NewLines(), Lines{"Reward based video ad is not ready yet"});
    EXPECT_EQ(Viewer().Current().kind, adnet::AdKind::None);
}

}  // namespace
