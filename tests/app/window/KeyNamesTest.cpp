#include <gtest/gtest.h>

#include <set>

#include "app/window/KeyNames.h"
#include "engine/input/KeyNames.h"

namespace {

// The game reads keys by these names (engine::Input); the window must produce exactly them,
// from the key's position (a French layout's A position is still "q").
TEST(KeyNames, KeysTheGameReadsHaveTheEngineNames) {
    // Several keys may share one name: the keypad's 8, 2, 4 and 6 double as the arrows, and the
    // back key of a phone doubles as escape. A changed name here silently cuts a control off from
    // the game code that asks for it.
    const struct {
        SDL_Scancode key;
        const char* name;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, "escape"},
        {SDL_SCANCODE_AC_BACK, "escape"},
        {SDL_SCANCODE_SPACE, "space"},
        {SDL_SCANCODE_RETURN, "return"},
        {SDL_SCANCODE_LEFT, "left"},
        {SDL_SCANCODE_RIGHT, "right"},
        {SDL_SCANCODE_UP, "up"},
        {SDL_SCANCODE_DOWN, "down"},
        {SDL_SCANCODE_W, "w"},
        {SDL_SCANCODE_A, "a"},
        {SDL_SCANCODE_Q, "q"},
        {SDL_SCANCODE_1, "1"},
        {SDL_SCANCODE_TAB, "tab"},
        {SDL_SCANCODE_LSHIFT, "left shift"},
        {SDL_SCANCODE_F3, "f3"},
        {SDL_SCANCODE_P, "p"},
        {SDL_SCANCODE_KP_8, "up"},
        {SDL_SCANCODE_KP_2, "down"},
        {SDL_SCANCODE_KP_4, "left"},
        {SDL_SCANCODE_KP_6, "right"},
        {SDL_SCANCODE_KP_ENTER, "return"},
        {SDL_SCANCODE_KP_0, "space"},
        {SDL_SCANCODE_KP_DIVIDE, "1"},
        {SDL_SCANCODE_KP_MINUS, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::KeyName(c.key), c.name) << c.name;
}

// The pad's buttons have names of their own, so that they bind apart from the keys; its Back
// and d-pad are the menus' back key and arrows.
TEST(KeyNames, GamepadButtonsHaveNamesOfTheirOwnBesideTheMenuKeys) {
    const struct {
        SDL_GameControllerButton button;
        const char* key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "pad a"},         {SDL_CONTROLLER_BUTTON_B, "pad b"},
        {SDL_CONTROLLER_BUTTON_X, "pad x"},         {SDL_CONTROLLER_BUTTON_Y, "pad y"},
        {SDL_CONTROLLER_BUTTON_START, "pad start"}, {SDL_CONTROLLER_BUTTON_BACK, "escape"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},      {SDL_CONTROLLER_BUTTON_GUIDE, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(app::ControllerButtonKey(c.button), c.key) << c.key;
}

// One table names the keys for the window and the driver's `key NAME`: every key the window
// feeds is one a script can name, and every key of the table is reached from its place on
// the keyboard (the table's codes are SDL's scancodes).
TEST(KeyNames, TheWindowFeedsExactlyTheKeysOfTheEngineTable) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::string name = app::KeyName(static_cast<SDL_Scancode>(code));
        if (!name.empty()) {
            EXPECT_TRUE(engine::IsKeyName(name)) << name;
        }
    }
    std::set<std::string> padNames;
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        padNames.insert(app::ControllerButtonKey(static_cast<Uint8>(button)));
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
        padNames.insert(app::ControllerAxisKey(static_cast<Uint8>(axis)));
    for (const engine::KeySource& source : engine::KeySources()) {
        if (source.device == engine::KeySource::Device::Keyboard) {
            EXPECT_EQ(app::KeyName(static_cast<SDL_Scancode>(source.code)), source.name);
        } else if (source.device == engine::KeySource::Device::Pad) {
            EXPECT_TRUE(padNames.contains(std::string(source.name))) << source.name;
        }
    }
}

}  // namespace
