#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/scenes/Tables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/store/Store.h"
#include "game/frontend/LevelSelection.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

using MainMenuTest = GamePlayFixture;

// The level table is the one list of levels: the selection has a button for each, and a
// stored "LevelOpen" past the last level comes back to it.
TEST_F(MainMenuTest, TheLevelSelectionHasOneButtonPerLevelOfTheTable) {
    std::vector<std::string> errors;
    const auto levels = content::LoadLevels(engine::ContentDirectory() / "data", errors);
    ASSERT_THAT(errors, ::testing::IsEmpty());
    const int count = static_cast<int>(levels.size());

    engine::Store::Of(runtime).SetInt("LevelOpen", count + 3);
    ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
    engine::SceneObject* grid = runtime.FindIncludingInactive("UI Root/LevelSelection/Levels");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ChildCount(), count);
    auto* selection =
        runtime.FindIncludingInactive("UI Root/LevelSelection")->Get<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->levelBtn.size(), levels.size());

    runtime.FindIncludingInactive("UI Root/LevelSelection")->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine::Store::Of(runtime).GetInt("LevelOpen", 0), count);
}

}  // namespace
