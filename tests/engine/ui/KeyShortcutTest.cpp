/*
 * Checks that a key bound to a widget acts as a press on it and is refused when a finger would be.
 * The fixture builds two buttons with keys and a hidden curtain in front of them; the tests change
 * key states one frame at a time and compare the recorded events.
 */
#include <gtest/gtest.h>

#include "engine/ui/KeyShortcut.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class KeyShortcuts : public UiFixture {
  protected:
    engine::SceneObject* attack = nullptr;
    engine::SceneObject* skill = nullptr;
    engine::SceneObject* curtain = nullptr;

    KeyShortcuts() {
        Load([this](engine::Scene& s) {
            auto& root = s.CreateObject("UI Root");
            attack = &AddWidget(root, "Attack", {1100, 150}, {80, 80}, &events).Object();
            attack->Add<ui::KeyShortcut>().key = "space";
            skill = &AddWidget(root, "Skill", {1000, 150}, {60, 60}, &events).Object();
            skill->Add<ui::KeyShortcut>().key = "1";
            // Covers x from 0 to 1280 and y from 0 to 720, and so both buttons, at a greater
            // depth. It has no event list, so it records nothing itself.
            curtain = &AddWidget(root, "Curtain", {640, 360}, {1280, 720}, nullptr, 10).Object();
            curtain->SetActive(false);
        });
    }
    void Key(const char* name, bool down) {
        Input().SetKey(name, down);
        // Each change gets its own frame, so a press and its release are never handled together.
        Frames(1);
    }
};

// Keys stand in for fingers on the buttons, and are held back exactly where a finger is.
TEST_F(KeyShortcuts, AKeyPressesItsWidgetUnlessTheWidgetIsBlockedOrCovered) {
    Key("space", true);
    Frames(2);  // held: one press only
    Key("space", false);
    EXPECT_EQ(events, (std::vector<std::string>{"Attack press", "Attack release", "Attack click"}));

    events.clear();
    skill->Get<engine::BoxVolume>()->SetEnabled(false);  // cooling down
    Key("1", true);
    Key("1", false);
    // Attack's own volume is still enabled, so only the cover can hold this key back.
    curtain->SetActive(true);  // a panel in front
    Key("space", true);
    Key("space", false);
    EXPECT_TRUE(events.empty());
}

TEST_F(KeyShortcuts, AWidgetHiddenWhileItsKeyIsHeldIsLetGo) {
    Key("space", true);
    attack->SetActive(false);
    Key("space", false);
    EXPECT_EQ(events, (std::vector<std::string>{"Attack press", "Attack release"}));
}

}  // namespace
