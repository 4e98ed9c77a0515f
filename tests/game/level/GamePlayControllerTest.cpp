/*
 * Plays levels to their end in a miniature scene and checks what the controller leaves in the
 * save, the panels, the time scale, the sounds and the analytics. StartLevel stores the level, the
 * opened level and the coins before it loads the scene, since the controller works from them in
 * its first frame. Each load points the fixture's members at newly built objects. LevWin reaches
 * the win through a delay of four seconds, while the tests that need no delay call Win or Failed
 * directly. The store and the log carry over from one load to the next, so expectations after a
 * second StartLevel must allow for them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "tests/game/level/LevelFixture.h"
#include "tests/support/SaveCuts.h"
#include "tests/support/TempDir.h"

namespace {

using GamePlayControllerTest = LevelFixture;
using GamePlayControllerWithoutVideoTest = LevelWithoutVideoFixture;

std::string WinText(int coins) {
    return "Congratulations You Have Completed This Level. You Got " + std::to_string(coins) +
           " _Coins Reward";
}

// Together with a check that one given child is active, a count of 1 proves that its siblings are
// off.
int ActiveChildren(const engine::SceneObject& parent) {
    int n = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) n += parent.Child(i)->ActiveSelf();
    return n;
}

TEST_F(GamePlayControllerTest, StartActivatesOnlyTheChosenCharacterAndLevel) {
    // The counter and the time scale begin at values other than those expected below, so the test
    // passes only if the start resets them. The character number counts from 0 and the level
    // number from 1: 2 picks child 2, but 6 picks child 5, which has 1 + 5 % 3 = 3 enemies.
    Store().SetInt("SelectedTank", 2);
    GlobalClass::EnemyCounter = 7;
    runtime.SetTimeScale(0);
    StartLevel(6);

    EXPECT_EQ(GamePlayController::Instance.Get(), controller);
    EXPECT_TRUE(players->Child(2)->ActiveSelf());
    EXPECT_EQ(ActiveChildren(*players), 1);
    EXPECT_EQ(controller->Player.Get(), players->Child(2));
    EXPECT_TRUE(levels->Child(5)->ActiveSelf());
    EXPECT_EQ(ActiveChildren(*levels), 1);
    EXPECT_EQ(GlobalClass::TotalEnemies, levels->Child(5)->ChildCount());
    EXPECT_EQ(GlobalClass::EnemyCounter, 0);
    EXPECT_EQ(controller->lvlNo, 6);
    EXPECT_EQ(controller->unLockedLvl, 1);
    EXPECT_EQ(runtime.TimeScale(), 1.f);
    EXPECT_EQ(Errors(), 0) << "no complaint on a sound start";
}

TEST_F(GamePlayControllerTest, AbsentLevelNumberBecomesOneAndTheSceneStartsOverWithIt) {
    // StartLevel would store a level number, so the scene is loaded directly and LevelNo stays
    // absent.
    runtime.LoadSceneNow("GamePlay");
    // Build overwrites the controller member on each load; the old pointer is kept for comparison
    // only and must not be dereferenced after the reload.
    GamePlayController* first = controller;
    Frames(1);  // the first pass stores 1 and asks for the reload
    EXPECT_EQ(Stored("LevelNo"), 1);
    EXPECT_NE(controller, first) << "the scene was built again";
    EXPECT_EQ(ActiveChildren(*levels), 0) << "the first pass activates nothing";

    Frames(1);
    EXPECT_EQ(controller->lvlNo, 1);
    EXPECT_TRUE(levels->Child(0)->ActiveSelf());
    EXPECT_EQ(GlobalClass::TotalEnemies, levels->Child(0)->ChildCount());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(GamePlayControllerTest, WinPaysOpensTheNextLevelOnlyFromTheTopAndShowsItsPanels) {
    struct Case {
        int level, open, coins;
        int coinsAfter, openAfter;
        bool extraPanel;
    };
    // A win pays 50 coins times the level number: level 5 turns 100 into 350, and as the highest
    // open level it opens 6. In the last row INT_MAX - 60 + 100 would overflow an int, so the
    // balance is held at INT_MAX. The extra panel belongs to levels 3 and 20, as listed in
    // kExtraPanelLevels.
    const Case cases[] = {
        {5, 5, 100, 350, 6, false},
        {3, 7, 0, 150, 7, true},                  // a replay opens nothing
        {20, 20, 40, 1040, 21, true},             // the level selection brings 21 back to 20
        {2, 2, INT_MAX - 60, INT_MAX, 3, false},  // the balance stops at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartLevel(c.level, c.open, c.coins);
        Mixer().ClearPlays();
        // Log lines add up over the rows, so the count before the win is the base for the check
        // after it.
        const int successLines = log.Count("show success");

        controller->LevWin();
        Seconds(3.9f);
        EXPECT_FALSE(Panel(0).ActiveSelf()) << "the win waits four seconds";
        EXPECT_EQ(Stored("TotalCoin"), c.coins);
        // Together the two waits make 4.1 s, just past the delay. That is also longer than the one
        // second an ad takes to load, so the interstitial is ready by then.
        Seconds(0.2f);

        EXPECT_TRUE(Panel(0).ActiveSelf());
        EXPECT_EQ(Stored("TotalCoin"), c.coinsAfter);
        EXPECT_EQ(Stored("LevelOpen"), c.openAfter);
        EXPECT_EQ(successText->text, WinText(50 * c.level));
        EXPECT_EQ(runtime.TimeScale(), 0.f);
        EXPECT_FALSE(joystick->ActiveSelf());
        EXPECT_TRUE(doubleCoinBtn->ActiveSelf()) << "a video is loaded";
        EXPECT_EQ(Panel(4).ActiveSelf(), c.extraPanel);
        EXPECT_FALSE(Panel(1).ActiveSelf());
        EXPECT_EQ(Last("progression"), "Complete Level_" + std::to_string(c.level));
        EXPECT_EQ(Mixer().CountPlays("win"), 1);
        EXPECT_EQ(log.Count("show success"), successLines + 1);
        EXPECT_EQ(Viewer().Current().unitId, MediationSettings::interOnGpEndAdUnitId);
    }
}

// A win is one change to the save: cut at any of its writes, the save holds neither its
// coins nor the next level's opening, or both.
TEST_F(GamePlayControllerTest, AWinReachesTheSaveWholeOrNotAtAll) {
    testing_support::TempDir dir;
    // The first function prepares the save and the second makes the change under test. Entry 0 is
    // the run without a cut, which is why the loop starts at 1.
    const auto saves = testing_support::SavesCutAtEachWrite(
        runtime, dir.path(), {"TotalCoin", "LevelOpen"}, [&] { StartLevel(5, 5, 100); },
        [&] { controller->Win(); });
    const testing_support::SavedInts before = {{"TotalCoin", 100}, {"LevelOpen", 5}};
    const testing_support::SavedInts after = {{"TotalCoin", 350}, {"LevelOpen", 6}};
    // With no cut runs the loop below would pass without checking anything.
    ASSERT_GT(saves.size(), 1u);
    EXPECT_EQ(saves[0], after);
    for (size_t cut = 1; cut < saves.size(); ++cut)
        EXPECT_THAT(saves[cut], ::testing::AnyOf(before, after)) << "cut at write " << cut;
}

TEST_F(GamePlayControllerTest, DoubleRewardPaysTheWinAgainAndTheTextNamesTheTotal) {
    StartLevel(5, 9, 10);
    // Level 5 is worth 250, so the balance goes from 10 to 260 and then to 510. The text names the
    // doubled reward, 500, not the balance.
    controller->Win();
    ASSERT_EQ(Stored("TotalCoin"), 260);

    Click(*doubleCoinBtn);
    EXPECT_TRUE(RewardPanel().ActiveSelf());
    EXPECT_EQ(Flow().RwdMsg->text, "Press Watch Video Ad Btn To Get Your Double Reward..");
    EXPECT_EQ(RewardedHandler::Rwd_Value, 2);

    WatchOfferedVideo();
    EXPECT_TRUE(log.Contains("Double Reward"));
    EXPECT_EQ(Stored("TotalCoin"), 510);
    EXPECT_EQ(successText->text, WinText(500));
    EXPECT_FALSE(doubleCoinBtn->ActiveSelf());
    EXPECT_FALSE(RewardPanel().ActiveSelf());
}

TEST_F(GamePlayControllerWithoutVideoTest, WinWithoutAVideoOffersNoDoubleReward) {
    StartLevel(1);
    controller->Win();
    EXPECT_TRUE(Panel(0).ActiveSelf());
    EXPECT_FALSE(doubleCoinBtn->ActiveSelf());
}

TEST_F(GamePlayControllerTest, FailureShowsTheMessageStopsTimeAndReportsTheLevel) {
    StartLevel(6);
    Seconds(1.1f);  // the level-end interstitial asked for at the start has loaded
    Mixer().ClearPlays();
    controller->Failed("Better Luck Next Time...");
    Frames(3);

    EXPECT_EQ(log.Count("in Fail"), 1);
    EXPECT_EQ(failText->text, "Better Luck Next Time...");
    EXPECT_TRUE(Panel(1).ActiveSelf());
    EXPECT_FALSE(Panel(0).ActiveSelf());
    EXPECT_FALSE(joystick->ActiveSelf());
    EXPECT_EQ(runtime.TimeScale(), 0.f);
    EXPECT_EQ(Last("progression"), "Fail Level_6");
    EXPECT_EQ(Mixer().CountPlays("fail"), 1);
    EXPECT_EQ(Viewer().Current().unitId, MediationSettings::interOnGpEndAdUnitId);
}

TEST_F(GamePlayControllerTest, PauseDuringTheWinDelayPostponesTheWin) {
    StartLevel(4, 4);
    controller->LevWin();
    Seconds(2.f);
    hud->OnButtonPause();
    Seconds(10.f);
    EXPECT_FALSE(Panel(0).ActiveSelf());
    EXPECT_EQ(Stored("TotalCoin"), 0);

    hud->OnButtonResumeLevel();
    // Two seconds ran before the pause and 1.9 after it, 3.9 in all, so the win is still due. The
    // ten paused seconds do not count towards the delay.
    Seconds(1.9f);
    EXPECT_FALSE(Panel(0).ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(Panel(0).ActiveSelf());
    EXPECT_EQ(Stored("TotalCoin"), 200);
}

// A level ends once: whichever end comes first stands, and the other is not reported.
TEST_F(GamePlayControllerTest, ALevelEndsOnce) {
    StartLevel(4, 4, 0);
    controller->Win();
    controller->Failed("late");
    controller->Win();
    EXPECT_TRUE(Panel(0).ActiveSelf());
    EXPECT_FALSE(Panel(1).ActiveSelf());
    EXPECT_EQ(Stored("TotalCoin"), 200) << "paid once";
    EXPECT_EQ(Stored("LevelOpen"), 5) << "opened once";
    // This must be checked before the next StartLevel, because the failure below reports an event
    // of its own.
    EXPECT_EQ(Analytics().Events().size(), 1u);

    // A fresh load lets the level end again, now with the failure first: it keeps its own text and
    // blocks the coins of the later win.
    StartLevel(4, 4, 0);
    controller->Failed("first");
    controller->Failed("second");
    controller->Win();
    EXPECT_EQ(failText->text, "first");
    EXPECT_FALSE(Panel(0).ActiveSelf());
    EXPECT_EQ(Stored("TotalCoin"), 0);
    EXPECT_EQ(log.Count("in Fail"), 1);
    EXPECT_EQ(Last("progression"), "Fail Level_4");
}

TEST_F(GamePlayControllerTest, ASceneLoadClosesAnOpenOfferUnpaid) {
    StartLevel(2);
    controller->Win();
    Click(*doubleCoinBtn);
    ASSERT_TRUE(RewardPanel().ActiveSelf());
    const int coins = Stored("TotalCoin");
    // StartLevel overwrites the stored coins, with 0 by default, so the balance is passed back in.
    StartLevel(2, 1, coins);  // the same level again, with the offer still open
    EXPECT_FALSE(RewardPanel().ActiveSelf());
    EXPECT_EQ(RewardedHandler::Rwd_Value, 0);

    // A video that completes after the load pays nothing into the fresh level.
    Viewer().CloseNow();
    // The offer's panel is closed by now, so the video is started through the plugin and not by
    // its button.
    Ads().showRewardedVideo();
    Frames(1);
    Viewer().WatchToEnd();
    Frames(2);
    EXPECT_FALSE(log.Contains("Double Reward"));
    EXPECT_EQ(Stored("TotalCoin"), coins);
}

}  // namespace
