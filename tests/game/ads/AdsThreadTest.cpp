#include <gtest/gtest.h>

#include <thread>

#include "engine/core/SceneObject.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

class AdsHandOverTest : public AdsFixture {};

// The network raises its events on its own thread; they must reach the handlers (and the
// reward code behind them) only when the main thread drains its queue.
TEST_F(AdsHandOverTest, NetworkEventsReachTheHandlersOnTheMainThreadOnly) {
    Ads().initiliazePlugin(false);
    std::vector<std::thread::id> rewardThreads;
    Ads().onCompleteRewardedVideo.Add([&] { rewardThreads.push_back(std::this_thread::get_id()); });
    Ads().requestRewardedVideo(MediationSettings::rewardedAdUnitId);

    network->Pump(1.0);  // the network's thread raises "loaded" now
    EXPECT_TRUE(Ads().rewardedAd->IsLoaded());
    EXPECT_FALSE(log.Contains("HandleRewardBasedVideoLoaded event received"));
    runtime.Step(0);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoLoaded event received"));

    Ads().showRewardedVideo();
    Viewer().WatchToEnd();
    network->Pump(0);
    EXPECT_FALSE(log.Contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_FALSE(Ads()._IsRewardedComplete);
    EXPECT_TRUE(rewardThreads.empty());
    runtime.Step(0);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
    ASSERT_EQ(rewardThreads.size(), 1u);
    EXPECT_EQ(rewardThreads[0], std::this_thread::get_id());
}

TEST_F(AdsHandOverTest, EventForAUnitNoLongerHeldIsIgnoredWithALine) {
    const std::string unit = MediationSettings::interOnPauseAdUnitId;
    Ads().requestInterstitialAd(unit);
    network->Pump(1.0);  // "loaded" is on its way to the main thread
    Ads().destroyInterstitialAd(unit);
    runtime.Step(0);
    EXPECT_TRUE(log.Contains("AdsPlugin: ignored HandleInterstitialLoaded for " + unit +
                             ": the unit is no longer held"));
    EXPECT_FALSE(log.Contains("HandleInterstitialLoaded event received"));
}

TEST_F(AdsHandOverTest, EventAfterTheServiceIsGoneIsIgnoredWithALine) {
    Ads().initiliazePlugin(false);
    Ads().requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    Frames(59);  // the load completes in the next frame's network step
    engine::SceneObject& service = Ads().Object();
    service.Remove();  // takes effect at the end of that same frame
    Frames(1);
    EXPECT_EQ(AdsPlugin::Instance(), nullptr);
    Frames(1);
    EXPECT_TRUE(log.Contains(
        "AdsPlugin: ignored HandleRewardBasedVideoLoaded for the rewarded video: the ad service "
        "is gone"));
    Frames(120);  // and nothing more arrives from the ads it held
}

}  // namespace
