#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using engine::SceneObject;
using Events = std::vector<std::string>;

namespace {

// A play screen (a joystick, a pause button) under a modal "Menu" panel that holds a row of
// three buttons, a slider below them and a "Close" with the escape key.
class Focus : public UiFixture {
  protected:
    SceneObject* menu = nullptr;
    SceneObject* stickObject = nullptr;
    ui::Slider* slider = nullptr;

    void SetUp() override {
        Load([&](engine::Scene& s) {
            auto& root = s.CreateObject("UI Root");
            auto& stick = root.AddChild("Stick").Add<ui::Joystick>();
            stick.offset = glm::vec2(200, 200) - ui::AnchorPoint(ui::Anchor::Center);
            stickObject = &stick.Object();
            AddWidget<ui::Button>(root, "Pause", {1200, 680}, {60, 60}, &events);

            menu = &root.AddChild("Menu");
            auto& panel = menu->Add<ui::Panel>();
            panel.size = {800, 500};
            panel.depth = 10;
            panel.modal = true;
            for (const auto& [name, x] :
                 {std::pair{"Left", 440.f}, {"Middle", 640.f}, {"Right", 840.f}})
                AddWidget<ui::Button>(*menu, name, {x, 420}, {150, 60}, &events, 11);
            slider = &AddWidget<ui::Slider>(*menu, "Volume", {640, 320}, {300, 30}, nullptr, 11);
            slider->SetValue(0.5f);
            AddWidget<ui::Button>(*menu, "Close", {640, 220}, {150, 60}, &events, 11)
                .Object()
                .Add<ui::KeyShortcut>()
                .key = "escape";
            menu->SetActive(false);
        });
    }

    void Key(const char* name) {
        Input().SetKey(name, true);
        Frames(1);
        Input().SetKey(name, false);
        Frames(1);
    }
    std::string FocusedName() {
        SceneObject* f = System().Focused();
        return f ? f->name : "";
    }
};

// On a play screen the arrows steer: nothing is focused, Enter presses nothing.
TEST_F(Focus, APlayScreenHasNoFocusAndAModalPanelTakesIt) {
    Frames(1);
    EXPECT_EQ(FocusedName(), "");
    Key("return");
    EXPECT_TRUE(events.empty());

    menu->SetActive(true);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Left");  // top-left first
}

TEST_F(Focus, ArrowsAndTabMoveAmongThePanelsControlsOnly) {
    menu->SetActive(true);
    Frames(1);
    const struct {
        const char* key;
        const char* focused;
    } steps[] = {
        {"left", "Left"},  // nothing further left: stays
        {"right", "Middle"}, {"right", "Right"}, {"right", "Right"},
        {"down", "Volume"},  {"down", "Close"},  {"down", "Close"},  // Pause is outside
        {"up", "Volume"},    {"up", "Middle"},   {"tab", "Right"},
        {"tab", "Volume"},   {"tab", "Close"},   {"tab", "Left"},  // wraps
    };
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(FocusedName(), s.focused) << "after " << s.key;
    }
    Input().SetKey("left shift", true);
    Key("tab");
    EXPECT_EQ(FocusedName(), "Close");
}

TEST_F(Focus, EnterAndPadAPressTheFocusedControlAsAFingerWould) {
    menu->SetActive(true);
    Frames(1);
    Key("right");
    Input().SetKey("return", true);
    Frames(3);  // held: one press
    Input().SetKey("return", false);
    Frames(1);
    Key("pad a");
    EXPECT_EQ(events, (Events{"Middle press", "Middle release", "Middle click", "Middle press",
                              "Middle release", "Middle click"}));

    // Released after the control was switched off: let go, no click.
    events.clear();
    Input().SetKey("return", true);
    Frames(1);
    menu->FindChild("Middle")->Get<ui::Button>()->interactable = false;
    Input().SetKey("return", false);
    Frames(1);
    EXPECT_EQ(events, (Events{"Middle press", "Middle release"}));
    // Moved off what can no longer be pressed, to the nearest control still pressable.
    EXPECT_EQ(FocusedName(), "Volume");
}

TEST_F(Focus, LeftAndRightOnAFocusedSliderChangeItsValue) {
    menu->SetActive(true);
    Frames(1);
    Key("down");
    ASSERT_EQ(FocusedName(), "Volume");
    Key("right");
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-5f);
    Key("left");
    Key("left");
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-5f);
    EXPECT_EQ(FocusedName(), "Volume");
}

// The gamepad: the stick moves the focus once per push, B works the panel's close.
TEST_F(Focus, TheStickStepsOncePerPushAndPadBIsTheBackKeyOnlyInMenus) {
    Key("pad b");  // a play screen: B is a skill, not back
    EXPECT_TRUE(events.empty());

    menu->SetActive(true);
    Frames(1);
    Input().SetStick({0.9f, 0.1f});
    Frames(5);  // held over: one step
    EXPECT_EQ(FocusedName(), "Middle");
    Input().SetStick({0.f, 0.f});
    Frames(1);
    Input().SetStick({0.f, -1.f});
    Frames(1);
    EXPECT_EQ(FocusedName(), "Volume");

    Input().SetStick({0.f, 0.f});
    Key("pad b");
    EXPECT_EQ(events, (Events{"Close press", "Close release", "Close click"}));
}

// A screen without a joystick is a menu: its buttons take the focus with no panel up.
TEST_F(Focus, AMenuScreenWithoutAJoystickIsNavigated) {
    stickObject->SetActive(false);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Pause");
    Key("return");
    EXPECT_EQ(events, (Events{"Pause press", "Pause release", "Pause click"}));
}

// Two fingers: one holds the joystick while the other taps a button.
TEST_F(Focus, TwoFingersHoldTheJoystickAndTapAButtonTogether) {
    auto& stick = *stickObject->Get<ui::Joystick>();
    Input().SetTouch(1, {250, 200}, true);
    Frames(1);
    Input().SetTouch(2, {1200, 680}, true);
    Frames(1);
    EXPECT_NEAR(stick.Axis().x, 0.5f, 1e-5f);
    Input().SetTouch(2, {1200, 680}, false);
    Input().SetTouch(1, {200, 300}, true);
    Frames(1);
    EXPECT_EQ(events, (Events{"Pause press", "Pause release", "Pause click"}));
    EXPECT_NEAR(stick.Axis().y, 1.f, 1e-5f);
    Input().SetTouch(1, {200, 300}, false);
    Frames(1);
    EXPECT_EQ(stick.Axis(), glm::vec2(0.f));
    EXPECT_TRUE(Input().Touches().empty() || !Input().Touches()[0].down);
}

}  // namespace
