/*
 * Calls the handlers behind the HUD's buttons and checks the panels, the clock, the stored level
 * and the scene that follow. Pausing stops time, and resuming or leaving has to start it again.
 * Scene changes take effect only when a frame runs, so the tests call Frames before looking at the
 * new scene, and one more frame lets a reloaded level start.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using GamePlayUIControllerTest = LevelFixture;

TEST_F(GamePlayUIControllerTest, StartShowsTheObjectiveAndTheLevelLine) {
    StartLevel(7);
    EXPECT_EQ(GamePlayUIController::Instance.Get(), hud);
    EXPECT_TRUE(objectivePanel->ActiveSelf());
    EXPECT_EQ(objectiveText->text, "Objective 7");
    EXPECT_EQ(levelLine->text, "Level_7");
    EXPECT_TRUE(GamePlayUIController::isStart);

    // The testing switch picks the objective only; the level line keeps the stored level.
    testingLevel = 3;
    // The scene's build copies testingLevel into the HUD, so the switch takes effect only with a
    // new load.
    StartLevel(9);
    EXPECT_EQ(objectiveText->text, "Objective 3");
    EXPECT_EQ(levelLine->text, "Level_9");
}

TEST_F(GamePlayUIControllerTest, PauseStopsTimeWithItsAdsAndResumeHidesEveryPanel) {
    StartLevel(4);
    // Opened by hand, so the check after resuming covers a panel that pausing did not open.
    Panel(4).SetActive(true);
    Mixer().ClearPlays();
    hud->OnButtonPause();
    EXPECT_EQ(runtime.TimeScale(), 0.f);
    EXPECT_TRUE(Panel(2).ActiveSelf());
    const auto lines = log.Lines();
    // If the line is absent, find returns the end and the index equals the size; the assertion
    // below then stops the test before anything is read past the end.
    const int pauseLine =
        static_cast<int>(std::find(lines.begin(), lines.end(), "show Pause") - lines.begin());
    ASSERT_LT(pauseLine + 1, static_cast<int>(lines.size()));
    EXPECT_EQ(lines[pauseLine + 1], "show rectangle") << "interstitial, then rectangle";

    hud->OnButtonResumeLevel();
    EXPECT_EQ(runtime.TimeScale(), 1.f);
    for (int i = 0; i < panels->ChildCount(); ++i) EXPECT_FALSE(Panel(i).ActiveSelf()) << i;
    // One click for the pause and one for the resume.
    EXPECT_EQ(Mixer().CountPlays("click"), 2);
}

TEST_F(GamePlayUIControllerTest, NextLevelAdvancesTheStoredLevelOrLeavesAfterTheLast) {
    StartLevel(7, 7);
    controller->Win();
    hud->OnButtonNextLevel();
    // The new number is stored at once, before the frame that performs the reload and reads it.
    EXPECT_EQ(Stored("LevelNo"), 8);
    EXPECT_EQ(runtime.TimeScale(), 1.f);
    Frames(2);  // the reload, then the new level's start
    EXPECT_EQ(runtime.ActiveScene()->Name(), "GamePlay");
    EXPECT_EQ(controller->lvlNo, 8);
    EXPECT_TRUE(levels->Child(7)->ActiveSelf());
    EXPECT_FALSE(Panel(0).ActiveSelf());

    // Level 20 is the fixture's lastLevel, so there is no level 21 to store and the menu follows
    // instead.
    StartLevel(20, 20);
    controller->Win();
    hud->OnButtonNextLevel();
    Frames(1);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "MainMenu");
    EXPECT_EQ(Stored("LevelNo"), 20);
}

TEST_F(GamePlayUIControllerTest, RestartReloadsTheSameLevelWithTheLevelEndInterstitial) {
    StartLevel(5);
    Seconds(1.1f);  // the level-end interstitial asked for at the start has loaded
    hud->OnButtonPause();
    // Empties the viewer, so the interstitial checked below can only come from the restart.
    Viewer().CloseNow();  // the pause interstitial
    Frames(1);
    GamePlayController* before = controller;
    hud->OnButtonRestartLevel();
    EXPECT_EQ(Viewer().Current().unitId, MediationSettings::interOnGpEndAdUnitId);
    Frames(2);
    EXPECT_NE(controller, before);
    EXPECT_EQ(controller->lvlNo, 5);
    EXPECT_EQ(runtime.TimeScale(), 1.f) << "the new level sets it";
    EXPECT_FALSE(Panel(2).ActiveSelf());
}

TEST_F(GamePlayUIControllerTest, MainMenuAndRateLeaveTheLevel) {
    StartLevel(2);
    // Stops the clock first, so the check for a time scale of 1 shows that leaving restores it.
    hud->OnButtonPause();
    hud->RateUs("https://example.org/rate");
    EXPECT_EQ(runtime.GetService<engine::Platform>().Opened(),
              std::vector<std::string>{"https://example.org/rate"});

    hud->OnButtonMainMenu();
    EXPECT_EQ(runtime.TimeScale(), 1.f);
    Frames(1);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "MainMenu");
    EXPECT_EQ(GamePlayUIController::Instance.Get(), nullptr);
}

}  // namespace
