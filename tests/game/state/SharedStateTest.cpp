#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/state/Global.h"
#include "game/state/GlobalClass.h"
#include "game/state/Tags.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

// The key texts are the persisted format: a typo would orphan every player's progress.
TEST(SharedState, KeyTextsAndCountersStartAsStored) {
    EXPECT_EQ(GlobalClass::TotalCash, "TotalCoin");
    EXPECT_EQ(GlobalClass::LevelNo, "LevelNo");
    EXPECT_EQ(GlobalClass::LevelOpen, "LevelOpen");
    EXPECT_EQ(GlobalClass::SelectedTank, "SelectedTank");
    EXPECT_EQ(GlobalClass::SelectedCar, "SelectedCar");
    EXPECT_EQ(GlobalClass::Tutorial, "tutorial");
    EXPECT_EQ(GlobalClass::EnemyCounter, 0);
    EXPECT_EQ(GlobalClass::TotalEnemies, 0);
    EXPECT_EQ(Tags::player, "PlayerNinja");
    EXPECT_EQ(Tags::playerCamera, "MainCamera");
}

TEST(SharedState, FreshInstallReadsEveryKeyAsItsDefault) {
    testing_support::TempDir dir;
    engine::Store store(dir.path() / "settings.db");
    for (const std::string* key : {&GlobalClass::TotalCash, &GlobalClass::LevelNo,
                                   &GlobalClass::LevelOpen, &GlobalClass::SelectedTank})
        EXPECT_EQ(store.GetInt(*key), 0) << *key;
}

class GlobalHandOver : public testing_support::SceneFixture {};

TEST_F(GlobalHandOver, SameObjectEveryTimeAndLoadNameSurvivesALoad) {
    Global& first = Global::GetInstance();
    EXPECT_EQ(&first, &Global::GetInstance());
    first.loadName = "Scene1";
    runtime.AddScene("A", [](engine::Scene& s) { s.CreateObject("a"); });
    runtime.AddScene("B", [](engine::Scene& s) { s.CreateObject("b"); });
    runtime.LoadSceneNow("A");
    runtime.LoadScene("B");
    Frames(1);
    ASSERT_EQ(runtime.ActiveScene()->Name(), "B");
    EXPECT_EQ(Global::GetInstance().loadName, "Scene1");
}

}  // namespace
