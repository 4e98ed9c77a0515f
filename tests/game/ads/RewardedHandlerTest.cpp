/*
 * Follows a reward from offer to payment: the panel opens with a message, the offered kind is
 * stored in Rwd_Value, the watch button starts the video, and the completion raised at its close
 * pays by that kind. Coins go to the store, while other kinds call a named operation on whichever
 * component is registered in RewardTargets. Each offer needs a loaded video, so a test that
 * repeats offers waits 1.1 s between them for the one requested at the last close. Rwd_Value and
 * the targets are static and outlast a single offer, so they are set anew where they matter.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/ads/Analytic_Handler.h"
#include "game/ads/RewardTargets.h"
#include "game/ads/RewardedHandler.h"
#include "services/analytics/Analytics.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Stands in for the screens a reward pays into, recording what reaches it.
class FakeTarget : public engine::Component {
  public:
    std::vector<std::string> calls;
    static const engine::ClassInfo& Class() {
        // The reward code holds its targets as plain components and cannot know this type, so the
        // names registered here are what its calls must match.
        static const engine::ClassInfo info =
            engine::ClassInfo("FakeTarget")
                .Op("SkipLevelReward", &FakeTarget::SkipLevelReward)
                .Op("DoubleReward", &FakeTarget::DoubleReward)
                .Op("TimeReward", &FakeTarget::TimeReward)
                .Op("Failed", &FakeTarget::Failed);
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }
    void SkipLevelReward() { calls.push_back("SkipLevelReward"); }
    void DoubleReward() { calls.push_back("DoubleReward"); }
    void TimeReward() { calls.push_back("TimeReward"); }
    void Failed(const std::string& message) { calls.push_back("Failed:" + message); }
};

class RewardedHandlerTest : public AdsFixture {
  protected:
    // Consent is refused here, and rewards must still work. The wait leaves a video loaded for the
    // first offer.
    RewardedHandlerTest() {
        Ads().initiliazePlugin(false);
        Ads().requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        Seconds(1.1f);
    }
    RewardedHandler& Flow() { return *RewardedHandler::_Instance; }
    engine::SceneObject& Panel() { return *Flow().RewardedPanel; }
    engine::SceneObject& WatchButton() { return *Flow().WatchVideoBtn; }
    int Coins() { return engine::Store::Of(runtime).GetInt("TotalCoin", 0); }

    // The offering screen's part, then the player's: open, watch, and see it to the end.
    void Offer(int kind) {
        Flow().CheckRewarded("Watch Video Ad To Get 200 Free Coins...");
        // The kind is static and not an argument of the offer, so it has to be set before the
        // video completes.
        RewardedHandler::Rwd_Value = kind;
        // The button is active only while a video is ready, so calling this too soon after the
        // last close fails here.
        ASSERT_TRUE(WatchButton().ActiveSelf());
        ASSERT_TRUE(WatchButton().Get<ui::Button>()->Click());
    }
    void WatchToEnd() {
        Frames(2);
        Viewer().WatchToEnd();
        Frames(2);
    }
};

TEST_F(RewardedHandlerTest, PanelShowsTheOfferOrTheApologyAndHidesTheWatchButtonWithoutAVideo) {
    Flow().CheckRewarded("Watch Video Ad To Skip A Level...");
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Flow().RwdMsg->text, "Watch Video Ad To Skip A Level...");
    EXPECT_TRUE(WatchButton().ActiveSelf());

    Flow().WatchVideo();
    Viewer().CloseNow();
    // The panel stays open after an early close, so the player is left with the offer and not sent
    // back without a word.
    Frames(2);  // no reward, so the panel stays; the next video is loading
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_FALSE(Flow().RewardGiven());
    Flow().CheckRewarded("Watch Video Ad To Gain Some Extra Time...");
    // With no video ready the apology takes the place of the message passed in.
    EXPECT_EQ(Flow().RwdMsg->text,
              "Sorry Video Ad is Not Available Right Now, Check Your Internet Connection And Try "
              "Again Later !");
    EXPECT_FALSE(WatchButton().ActiveSelf());
}

TEST_F(RewardedHandlerTest, FreeCoinsArePaidOnceWhenTheVideoIsWatched) {
    engine::Store::Of(runtime).SetInt("TotalCoin", 35);
    Offer(RewardedHandler::kFreeCoins);
    WatchToEnd();
    EXPECT_EQ(Coins(), 235);
    EXPECT_EQ(log.Count("Cash reward"), 1);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(Flow().RewardGiven());
    EXPECT_TRUE(Ads().rewardedAd->IsLoading());  // the next video

    // A second completion without a new watch press is ignored.
    Ads().onCompleteRewardedVideo.Raise();
    // Both the event and a direct call are tried, since a reward already given must block either
    // until the next watch press.
    Flow().Reward();
    EXPECT_EQ(Coins(), 235);

    Seconds(1.1f);
    Offer(RewardedHandler::kFreeCoins);
    WatchToEnd();
    EXPECT_EQ(Coins(), 435);

    // Near the top the balance stops there instead of wrapping round to a debt.
    engine::Store::Of(runtime).SetInt("TotalCoin", 2147483600);
    Seconds(1.1f);
    Offer(RewardedHandler::kFreeCoins);
    WatchToEnd();
    // 2147483600 + 200 would pass INT_MAX, 2147483647, by 153, so just 47 of the coins are added.
    EXPECT_EQ(Coins(), INT_MAX);
}

TEST_F(RewardedHandlerTest, EachKindPaysItsTargetWhenItExistsAndAlwaysClosesThePanel) {
    struct Case {
        int kind;
        const char* line;  // nullptr: none
        engine::Ref<engine::Component>* slot;
        const char* call;
    };
    // Kinds 0 and 5 stand for values with no reward: they must pay nothing, yet still close the
    // panel and count as given. Free coins have their own test.
    const Case cases[] = {
        {1, "Skip Level Reward", &RewardTargets::levelSelection, "SkipLevelReward"},
        {2, "Double Reward", &RewardTargets::gamePlayController, "DoubleReward"},
        {3, "Time Reward", &RewardTargets::timeController, "TimeReward"},
        {0, nullptr, nullptr, nullptr},
        {5, nullptr, nullptr, nullptr},
    };
    FakeTarget& target = runtime.ActiveScene()->CreateObject("Target").Add<FakeTarget>();
    // The absent pass comes last and so leaves the three slots empty when the test ends.
    for (bool present : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.kind) + (present ? " present" : " absent"));
            target.calls.clear();
            if (c.slot) *c.slot = present ? &target : nullptr;
            Offer(c.kind);
            SkipLines();
            WatchToEnd();
            const Lines lines = NewLines();
            // The line is expected even when the target is absent. For a kind without one, "Cash
            // reward" is counted instead, to show that an unknown kind does not fall through to
            // coins.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line ? c.line : "Cash reward"),
                      c.line ? 1 : 0);
            EXPECT_EQ(target.calls, (present && c.call ? Lines{c.call} : Lines{}));
            EXPECT_FALSE(Panel().ActiveSelf());
            EXPECT_TRUE(Flow().RewardGiven());
            // Lets the video requested at the close finish loading before the next case makes its
            // offer.
            Seconds(1.1f);
        }
    }
}

TEST_F(RewardedHandlerTest, CancelFailsTheLevelOnlyForTheExtraTimeOffer) {
    FakeTarget& controller = runtime.ActiveScene()->CreateObject("Level").Add<FakeTarget>();
    RewardTargets::gamePlayController = &controller;
    auto& cancel = *Panel().FindChild("CancelBtn")->Get<ui::Button>();
    // The controller is registered for every kind, so an empty record for the first four comes
    // from the kind and not from a missing target.
    for (int kind : {1, 2, 4, 0, 3}) {
        SCOPED_TRACE(kind);
        controller.calls.clear();
        Flow().CheckRewarded("offer");
        RewardedHandler::Rwd_Value = kind;
        ASSERT_TRUE(cancel.Click());
        EXPECT_FALSE(Panel().ActiveSelf());
        EXPECT_EQ(controller.calls,
                  kind == 3 ? Lines{"Failed:Better Luck Next Time...!"} : Lines{});
    }
    // Kind 3 is the one that would call the controller, so it is the case that must cope with an
    // empty slot.
    RewardTargets::gamePlayController = nullptr;
    controller.calls.clear();
    Flow().CheckRewarded("offer");
    RewardedHandler::Rwd_Value = 3;
    Flow().Cancel();  // no level controller: nothing to fail
    EXPECT_TRUE(controller.calls.empty());
}

TEST_F(RewardedHandlerTest, AnalyticsDesignEventsGoThroughTheHandler) {
    auto& handler = runtime.ActiveScene()->CreateObject("Analytics").Add<Analytic_Handler>();
    // The call goes in by operation name, and its argument must come out as the name of the latest
    // design event.
    EXPECT_TRUE(handler.Invoke("AnalyticType", std::string("ShopOpened")));
    const auto* last = analytics::Analytics::Of(runtime).Last("design");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name, "ShopOpened");
}

}  // namespace
