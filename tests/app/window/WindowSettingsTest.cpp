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

// A size the display cannot show, or one too small for the UI's text to read, is refused with
// the reason; the sizes between are taken.
TEST(WindowSettings, ASizeMustFitTheDisplayAndKeepTheTextReadable) {
    using app::WindowSettings;
    const glm::ivec2 display{1920, 1080};
    const struct {
        glm::ivec2 size;
        const char* problem;  // empty: taken
    } cases[] = {
        {{1280, 720}, ""},
        {{WindowSettings::kMinWidth, WindowSettings::kMinHeight}, ""},
        {{1920, 1080}, ""},
        {{20000, 20000}, "larger than the display's 1920x1080"},
        {{1921, 600}, "larger than the display's 1920x1080"},
        {{640, 360}, "smaller than 960x540, below which the text is too small to read"},
        {{1280, 539}, "smaller than 960x540, below which the text is too small to read"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowSettings::SizeProblem(c.size, display), c.problem)
            << c.size.x << "x" << c.size.y;
    // A display smaller than the minimum still takes a window of its own size.
    EXPECT_EQ(WindowSettings::SizeProblem({800, 600}, {800, 600}), "");
}

// A kept size too small to read at falls back whole, as a broken one does.
TEST(WindowSettings, AKeptSizeBelowTheMinimumFallsBack) {
    engine::Store store(std::filesystem::path{});
    app::WindowSettings small;
    small.width = 640;
    small.height = 360;
    small.Save(store);
    const app::WindowSettings s = app::WindowSettings::Load(store);
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
}

}  // namespace
