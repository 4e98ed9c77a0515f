#include <gtest/gtest.h>

#include "app/window/WindowSettings.h"
#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"
#include "tests/support/TempDir.h"

namespace {

// What the player left is there at the next start: a store reopened from its file.
TEST(WindowSettings, SurviveARestartAndABrokenSizeFallsBackWhole) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings";
    {
        engine::Store store(file);
        EXPECT_EQ(app::WindowSettings::Load(store).width, 1280);  // nothing kept yet
        app::WindowSettings s;
        s.width = 1600;
        s.height = 900;
        s.fullscreen = true;
        s.vsync = false;
        s.Save(store);
        ASSERT_TRUE(store.Flush());
    }
    {
        engine::Store store(file);
        const app::WindowSettings s = app::WindowSettings::Load(store);
        EXPECT_EQ(s.width, 1600);
        EXPECT_EQ(s.height, 900);
        EXPECT_TRUE(s.fullscreen);
        EXPECT_FALSE(s.vsync);
        store.SetInt(StoreKeys::WindowHeight, 3);
        const app::WindowSettings broken = app::WindowSettings::Load(store);
        EXPECT_EQ(broken.width, 1280);
        EXPECT_EQ(broken.height, 720);
    }
}

}  // namespace
