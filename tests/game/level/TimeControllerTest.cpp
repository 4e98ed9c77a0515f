/*
 * Checks how the remaining time is written, when it runs down and what happens once it is used up.
 * The countdown needs IsTime(true), which has to be called after every load because creation
 * switches it off. The remaining time is static, so tests set it close to zero instead of waiting
 * a whole level. The first time-out offers a video if one is loaded; without one, on refusal or at
 * a second time-out, the level fails.
 */
#include <gtest/gtest.h>

#include "tests/game/level/LevelFixture.h"

namespace {

using TimeControllerTest = LevelFixture;
using TimeControllerWithoutVideoTest = LevelWithoutVideoFixture;

TEST(TimeFormatTest, MinutesAndRoundedSecondsInShortestForm) {
    struct Case {
        float t;
        const char* shown;
    };
    // Minutes are rounded down and the remainder is then rounded by itself, without padding or
    // carry: 65 shows as 1:5 and 59.6 as 0:60. Halves go to the even number, so 62.5 gives 1:2 but
    // 63.5 gives 1:4. Just below zero the minutes are already -1.
    const Case cases[] = {
        {65.f, "1:5"},    {180.f, "3:0"}, {59.6f, "0:60"},  {100.f, "1:40"}, {620.f, "10:20"},
        {30.f, "0:30"},   {0.f, "0:0"},   {59.4f, "0:59"},  {62.5f, "1:2"},  {63.5f, "1:4"},
        {0.5f, "0:0"},    {1.5f, "0:2"},  {-0.01f, "-1:0"},  // negative zero shows as 0
        {-0.6f, "-1:-1"},  // the remainder keeps the sign of the time
    };
    for (const Case& c : cases) EXPECT_EQ(TimeController::FormatTime(c.t), c.shown) << c.t;
}

TEST_F(TimeControllerTest, CountdownWaitsForTheSwitchThenShowsTheLevelTime) {
    struct Case {
        int level;
        const char* shown;
    };
    for (const Case& c : {Case{1, "1:10"}, Case{20, "4:20"}}) {
        SCOPED_TRACE(c.level);
        StartLevel(c.level);
        EXPECT_TRUE(log.Contains("lvl is " + std::to_string(c.level)));
        Seconds(2.f);
        EXPECT_FALSE(GamePlayUIController::isTime) << "off at every creation";
        EXPECT_EQ(timeText->text, kAuthoredTime);
        // The fixture sets 60 + 10 * level seconds: 70 for level 1, shown as 1:10, and 260 for
        // level 20, shown as 4:20.
        EXPECT_FLOAT_EQ(TimeController::timeToCompleteLevel, LevelTime(c.level));

        ASSERT_TRUE(hud->Invoke("IsTime", true));
        Frames(1);
        // One frame has already taken a little off the time, but rounding the seconds still shows
        // the full value.
        EXPECT_EQ(timeText->text, c.shown);
        EXPECT_LT(TimeController::timeToCompleteLevel, LevelTime(c.level));
    }
}

TEST_F(TimeControllerTest, PauseLeavesTheTimeUnchanged) {
    StartLevel(3);
    hud->IsTime(true);
    Seconds(1.f);
    hud->OnButtonPause();
    Frames(1);
    const float left = TimeController::timeToCompleteLevel;
    const std::string shown = timeText->text;
    Seconds(30.f);
    // Exact equality is right here: at time scale 0 nothing is subtracted, however long the pause
    // lasts.
    EXPECT_EQ(TimeController::timeToCompleteLevel, left);
    EXPECT_EQ(timeText->text, shown);

    hud->OnButtonResumeLevel();
    Frames(1);
    EXPECT_LT(TimeController::timeToCompleteLevel, left);
}

TEST_F(TimeControllerTest, FirstTimeOutOffersThirtySecondsForAVideoAndTheSecondFails) {
    StartLevel(2);
    hud->IsTime(true);
    Frames(1);
    // Less than one frame's worth of time, so the next frame takes it just below zero, which is
    // why the label reads -1:0.
    TimeController::timeToCompleteLevel = 0.01f;
    Frames(1);

    EXPECT_TRUE(RewardPanel().ActiveSelf());
    EXPECT_EQ(Flow().RwdMsg->text, "Watch Video Ad To Gain Some Extra Time...");
    EXPECT_TRUE(Flow().WatchVideoBtn->ActiveSelf());
    EXPECT_EQ(RewardedHandler::Rwd_Value, 3);
    EXPECT_FALSE(joystick->ActiveSelf());
    EXPECT_EQ(runtime.TimeScale(), 0.f);
    EXPECT_EQ(timeText->text, "-1:0");
    Frames(10);
    EXPECT_FALSE(Panel(1).ActiveSelf()) << "the offer is made once and waits";
    EXPECT_EQ(log.Count("in Fail"), 0);

    WatchOfferedVideo();
    EXPECT_TRUE(log.Contains("Time Reward"));
    EXPECT_FALSE(RewardPanel().ActiveSelf());
    EXPECT_EQ(runtime.TimeScale(), 1.f);
    EXPECT_TRUE(joystick->ActiveSelf());
    EXPECT_EQ(timeText->text, "0:30");

    Seconds(1.2f);  // the next video has loaded by now: no second offer all the same
    // Makes sure a video is ready, so the missing second offer comes from the offer having been
    // used and not from an empty ad slot.
    ASSERT_TRUE(Ads().rewardedAvailable());
    TimeController::timeToCompleteLevel = 0.01f;
    Frames(1);
    EXPECT_TRUE(Panel(1).ActiveSelf());
    EXPECT_EQ(failText->text, "Time's Up Better Luck Next Time...");
    EXPECT_FALSE(RewardPanel().ActiveSelf());
    EXPECT_EQ(runtime.TimeScale(), 0.f);
    Frames(5);
    EXPECT_EQ(log.Count("in Fail"), 1);
}

TEST_F(TimeControllerTest, DecliningTheOfferFailsTheLevel) {
    StartLevel(2);
    hud->IsTime(true);
    TimeController::timeToCompleteLevel = 0.01f;
    Frames(1);
    ASSERT_TRUE(RewardPanel().ActiveSelf());

    Click(*RewardPanel().FindChild("CancelBtn"));
    EXPECT_TRUE(Panel(1).ActiveSelf());
    // Differs from the time-out message, which shows that the failure came from the refusal.
    EXPECT_EQ(failText->text, "Better Luck Next Time...!");
    EXPECT_EQ(Last("progression"), "Fail Level_2");
}

TEST_F(TimeControllerWithoutVideoTest, TimeOutWithoutAVideoFailsAtOnce) {
    StartLevel(1);
    hud->IsTime(true);
    TimeController::timeToCompleteLevel = 0.01f;
    Frames(1);

    EXPECT_TRUE(Panel(1).ActiveSelf());
    EXPECT_EQ(failText->text, "Time's Up Better Luck Next Time...");
    EXPECT_FALSE(RewardPanel().ActiveSelf());
    EXPECT_FALSE(joystick->ActiveSelf());
    EXPECT_EQ(runtime.TimeScale(), 0.f);
    // The time stays used up during these frames, yet the failure must not be logged again.
    Frames(5);
    EXPECT_EQ(log.Count("in Fail"), 1);
}

TEST_F(TimeControllerTest, LevelWithoutATimeNeverCountsDown) {
    // The fixture has times for levels 1 to 20 only, so level 21 has none; even with the switch
    // on, the label keeps its authored text and neither an offer nor a failure follows.
    StartLevel(21);
    hud->IsTime(true);
    Seconds(2.f);
    EXPECT_EQ(timeText->text, kAuthoredTime);
    EXPECT_FALSE(RewardPanel().ActiveSelf());
    EXPECT_FALSE(Panel(1).ActiveSelf());
}

}  // namespace
