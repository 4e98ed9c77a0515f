/*
 * Plays the pause menu's controls panel in a loaded level and checks what a rebinding changes.
 * Click presses a button object found by its path, while Key feeds a named key to engine::Input
 * and runs frames so the scene can react to it. The outcome is read back from places that must
 * agree: the texts on the panel, the keys gathered from the HUD controls' shortcuts, and the
 * string kept in the store. Play has to come first, as it loads the scene the paths lead into;
 * OpenTheControls follows where a test clicks on the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "game/frontend/ControlsEditor.h"
#include "game/state/Bindings.h"
#include "game/state/HudPaths.h"
#include "game/state/StoreKeys.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

const std::string kScreen = "UI Root/Camera/Anchor-Center/Panels/PausePanel/ControlsPanel";

class ControlsScreenTest : public GamePlayFixture {
  protected:
    engine::Input& input() { return runtime.GetService<engine::Input>(); }

    // Press and release get a frame each; set and cleared within one frame, the key would be up
    // again before the scene ran.
    void Key(std::string_view name) {
        input().SetKey(name, true);
        Frames(1);
        input().SetKey(name, false);
        Frames(1);
    }
    // A missing object ends this helper alone, as ASSERT returns from the function it stands in;
    // the calling test goes on.
    void Click(const std::string& path) {
        engine::SceneObject* o = runtime.Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->Get<ui::Button>()->Click();
        Frames(1);
    }
    // Inactive objects are searched too, so a row can be read while the panel is closed. A wrong
    // path comes back as a message and shows up in the failed comparison.
    std::string Text(const std::string& path) {
        engine::SceneObject* o = runtime.FindIncludingInactive(path);
        const ui::Label* l = o ? o->GetInChildren<ui::Label>(true) : nullptr;
        return l ? l->text : "no label at " + path;
    }
    // An object that is not found counts as inactive, so a false answer tells something only where
    // the same path has answered true before.
    bool Active(const std::string& path) {
        engine::SceneObject* o = runtime.FindIncludingInactive(path);
        return o && o->ActiveInHierarchy();
    }
    // What the HUD control at `path` answers to.
    std::vector<std::string> Keys(std::string_view path) {
        // One control may carry several shortcuts. Their keys are joined in component order, and
        // the tests compare that order as well.
        std::vector<std::string> keys;
        for (const auto& c : runtime.FindIncludingInactive(path)->Components())
            if (const auto* s = dynamic_cast<const ui::KeyShortcut*>(c.get()))
                for (const std::string& k : s->Keys(input())) keys.push_back(k);
        return keys;
    }
    void OpenTheControls() {
        Click(std::string(hud::kStartButton));
        Click(std::string(hud::kPauseButton));
        Click("UI Root/Camera/Anchor-Center/Panels/PausePanel/ControlsBtn");
        ASSERT_TRUE(Active(kScreen));
    }
};

using Strings = std::vector<std::string>;

// A key taken from another action swaps the two; a key the menus keep is refused while the
// capture goes on; Esc ends a capture and leaves the screen up, and closes it after; Defaults
// brings the first bindings back. The HUD follows each change at once.
TEST_F(ControlsScreenTest, CaptureSwapsRefusesCancelsAndResets) {
    Play(1);
    OpenTheControls();

    Click(kScreen + "/AttackRow");
    EXPECT_TRUE(Active(kScreen + "/CapturePanel"));
    Key("1");
    EXPECT_FALSE(Active(kScreen + "/CapturePanel"));
    EXPECT_EQ(Text(kScreen + "/Message"), "Attack is on 1, Skill 1 on Space");
    EXPECT_EQ(Text(kScreen + "/AttackRow"), "Attack: 1 \u00b7 A");
    EXPECT_EQ(Text(kScreen + "/Skill1Row"), "Skill 1: Space \u00b7 X");
    EXPECT_EQ(Keys(hud::kAttackButton), (Strings{"1", "pad a"}));
    EXPECT_EQ(Keys(hud::kSkillButtons[0]), (Strings{"space", "pad x"}));
    EXPECT_EQ(Text(std::string(hud::kSkillButtons[0]) + "/KeyHint"), "Space \u00b7 X");
    bindings::Bindings swapped = bindings::Defaults();
    // Entry 4 is the attack and entry 5 the first skill: attack takes "1" and hands its old
    // "space" over. The pad side of both stays at its default.
    swapped.keys[4] = "1";
    swapped.keys[5] = "space";
    EXPECT_EQ(engine::Store::Of(runtime).GetString(StoreKeys::Controls), bindings::Write(swapped));

    Click(kScreen + "/PauseRow");
    Key("return");
    EXPECT_TRUE(Active(kScreen + "/CapturePanel")) << "still waiting for a key";
    EXPECT_EQ(Text(kScreen + "/Message"), "Enter is kept for the menus");
    // The refused Enter left the capture open, so this Esc goes to the capture and not to the
    // panel behind it.
    Key("escape");
    EXPECT_FALSE(Active(kScreen + "/CapturePanel"));
    EXPECT_TRUE(Active(kScreen)) << "Esc ended the capture only";
    EXPECT_EQ(Text(kScreen + "/Message"), "Nothing changed");
    // Besides its bound pair, the pause control answers to "escape" and "focus lost", which are no
    // part of the row.
    EXPECT_EQ(Keys(hud::kPauseButton), (Strings{"p", "pad start", "escape", "focus lost"}));

    Click(kScreen + "/DefaultsBtn");
    EXPECT_EQ(Keys(hud::kAttackButton), (Strings{"space", "pad a"}));
    EXPECT_EQ(Text(std::string(hud::kSkillButtons[0]) + "/KeyHint"), "1 \u00b7 X");
    EXPECT_EQ(engine::Store::Of(runtime).GetString(StoreKeys::Controls),
              bindings::Write(bindings::Defaults()));
    // With no capture open, the same key now closes the panel itself.
    Key("escape");
    EXPECT_FALSE(Active(kScreen));
}

// A pad button goes to the pad's side of the row, whichever device pressed the row.
TEST_F(ControlsScreenTest, APadButtonBindsThePadSide) {
    Play(1);
    OpenTheControls();
    Click(kScreen + "/HealthPotionRow");
    Key("pad rb");
    EXPECT_EQ(Text(kScreen + "/HealthPotionRow"), "Health potion: 4 \u00b7 RB");
    EXPECT_EQ(Keys(hud::kBlood), (Strings{"4", "pad rb"}));
}

// A damaged kept value leaves every control on its default keys, never dead.
TEST_F(ControlsScreenTest, ADamagedKeptValuePlaysOnTheDefaults) {
    // The first line is whole and the second lacks its key and button. The value is stored before
    // Play so that the level finds it on loading.
    engine::Store::Of(runtime).SetString(StoreKeys::Controls, "attack\tspace\tpad a\nattack");
    Play(1);
    EXPECT_TRUE(
        log.Contains("controls: the kept bindings are damaged; the default controls are used"));
    EXPECT_EQ(Keys(hud::kAttackButton), (Strings{"space", "pad a"}));
    EXPECT_EQ(Keys(hud::kSkillButtons[2]), (Strings{"3", "pad b"}));
    EXPECT_EQ(Text(kScreen + "/AttackRow"), "Attack: Space \u00b7 A");
    // Moving is read from the input's actions, not from a HUD control's shortcuts, so this covers
    // the other way bindings reach the game.
    EXPECT_EQ(input().ActionKeys("move up"), (Strings{"w", "up"}));
}

}  // namespace
