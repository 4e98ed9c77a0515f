#include <gtest/gtest.h>

#include "app/window/KeyNames.h"

namespace {

// The game reads keys by these names (engine::Input); the window must produce exactly them.
TEST(KeyNames, KeysTheGameReadsHaveTheEngineNames) {
    const struct {
        SDL_Keycode key;
        const char* name;
    } cases[] = {
        {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"},
        {SDLK_SPACE, "space"},   {SDLK_RETURN, "return"},
        {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},         {SDLK_DOWN, "down"},
        {SDLK_w, "w"},           {SDLK_a, "a"},
        {SDLK_s, "s"},           {SDLK_d, "d"},
        {SDLK_1, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::KeyName(c.key), c.name) << c.name;
    EXPECT_EQ(app::ControllerButtonKey(SDL_CONTROLLER_BUTTON_A), "space");
    EXPECT_EQ(app::ControllerButtonKey(SDL_CONTROLLER_BUTTON_B), "escape");
    EXPECT_EQ(app::ControllerButtonKey(SDL_CONTROLLER_BUTTON_GUIDE), "");
}

}  // namespace
