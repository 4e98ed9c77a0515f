/*
 * Drives a small HUD through the driver's press, release, click, joystick and key commands and
 * compares what the UI handlers received. The handlers append words to one shared list, so a
 * single comparison covers which events came, in what order and how often.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver/Driver.h"
#include "engine/input/Input.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A HUD with an attack button (press pairs logged), a blocked skill button, a label and
// a joystick; what the driver's input commands must reach.
class InputCommands : public ::testing::Test {
  protected:
    Runtime runtime;
    std::ostringstream out;
    driver::Driver driver{runtime, out};
    std::vector<std::string> seen;
    engine::SubscriptionId move = 0, end = 0;

    InputCommands() {
        SetLogEcho(false);
        runtime.AddScene("Hud", [this](Scene& s) {
            auto& root = s.CreateObject("UI Root");
            auto& attack = root.AddChild("Attack");
            auto& button = attack.Add<ui::Button>();
            button.offset = {-300, 0};
            button.onClick.push_back([this] { seen.push_back("click"); });
            attack.Add<BoxVolume>().size = {80, 80, 1};
            attack.Add<ui::EventListener>().onPress = [this](SceneObject&, bool down) {
                seen.push_back(down ? "down" : "up");
            };
            auto& skill = root.AddChild("Skill");
            skill.Add<ui::Button>().offset = {300, 0};
            // Without an enabled volume a press finds nothing to hit. The button still gets a
            // click handler below, so a click that got through would show up as skill in the list.
            skill.Add<BoxVolume>().SetEnabled(false);
            skill.Get<ui::Button>()->onClick.push_back([this] { seen.push_back("skill"); });
            root.AddChild("Level").Add<ui::Label>().text = "Level 3";
            root.AddChild("Stick").Add<ui::Joystick>().offset = {-500, -250};
        });
        auto& ui = runtime.GetService<ui::UiSystem>();
        move = ui.JoystickMove().Add([this](glm::vec2 axis) {
            seen.push_back("move " + std::to_string(static_cast<int>(axis.x * 10)));
        });
        end = ui.JoystickMoveEnd().Add([this] { seen.push_back("end"); });
    }
    // The handlers push into seen, which is declared after runtime and so destroyed before it;
    // they are removed while both are still alive.
    ~InputCommands() override {
        auto& ui = runtime.GetService<ui::UiSystem>();
        ui.JoystickMove().Remove(move);
        ui.JoystickMoveEnd().Remove(end);
        SetLogEcho(true);
    }
};

TEST_F(InputCommands, PressReleaseClickReachTheButtonAndABlockedButtonGetsNothing) {
    EXPECT_EQ(driver.Run("scene Hud\n"
                         "press \"UI Root/Attack\"\n"
                         "release \"UI Root/Attack\"\n"
                         "click \"UI Root/Attack\"\n"
                         "click \"UI Root/Skill\"\n"
                         "expect text \"UI Root/Level\" \"Level 3\"\n",
                         "s"),
              0)
        << out.str();
    // Press and release together make a click, so the first three entries come from two commands
    // and the last three from click alone. The blocked Skill adds none, and clicking it is no
    // script error.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}));
    EXPECT_EQ(driver.Run("expect text \"UI Root/Level\" \"Level 4\"", "t"), 1);
    EXPECT_EQ(out.str(), "t:1: expected text \"Level 4\" at UI Root/Level, saw \"Level 3\"\n");
}

TEST_F(InputCommands, JoystickHoldsUntilReleasedAndKeysAreSeenForOneFrame) {
    EXPECT_EQ(driver.Run("scene Hud\njoystick 0.5 0\nframes 2\njoystick release\nframes 2\n", "j"),
              0)
        << out.str();
    // The stick is set once and reported on each of the two frames it is held; the two frames
    // after the release bring a single end.
    EXPECT_EQ(seen, (std::vector<std::string>{"move 5", "move 5", "end"}));
    // No frame follows the key command, so the key must still read as down after Run returns.
    EXPECT_EQ(driver.Run("key escape down", "k"), 0);
    EXPECT_TRUE(runtime.GetService<Input>().GetKey("escape"));
    EXPECT_EQ(driver.Run("key escape sideways", "k"), 2);
}

}  // namespace
