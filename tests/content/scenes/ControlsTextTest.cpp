#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "game/state/HudPaths.h"
#include "game/state/SceneNames.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

class ControlsTextTest : public GamePlayFixture {
  protected:
    // The keys the controls at `paths` answer to, in order.
    std::vector<std::string_view> KeysOf(std::initializer_list<std::string_view> paths) {
        const auto& input = runtime.GetService<engine::Input>();
        std::vector<std::string_view> keys;
        for (std::string_view path : paths) {
            engine::SceneObject* control = runtime.FindIncludingInactive(path);
            EXPECT_NE(control, nullptr) << path;
            if (!control) continue;
            for (const auto& component : control->Components())
                if (const auto* shortcut = dynamic_cast<const ui::KeyShortcut*>(component.get()))
                    for (const std::string& key : shortcut->Keys(input)) keys.push_back(key);
        }
        return keys;
    }
};

// Each row of the controls screen names the key and pad button the level's control for its
// action answers to, so the list and the HUD cannot part.
TEST_F(ControlsTextTest, EachRowListsTheKeysItsLevelControlAnswersTo) {
    Play(1);
    const std::string screen = "UI Root/Camera/Anchor-Center/Panels/PausePanel/ControlsPanel/";
    const struct {
        const char* row;
        std::string_view hud;
        const char* text;
    } cases[] = {
        {"AttackRow", hud::kAttackButton, "Attack: Space \u00b7 A"},
        {"Skill1Row", hud::kSkillButtons[0], "Skill 1: 1 \u00b7 X"},
        {"Skill3Row", hud::kSkillButtons[2], "Skill 3: 3 \u00b7 B"},
        {"HealthPotionRow", hud::kBlood, "Health potion: 4 \u00b7 LB"},
        {"PowerPotionRow", hud::kPower, "Power potion: 5 \u00b7 LT"},
        {"PauseRow", hud::kPauseButton, "Pause: P \u00b7 Start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        engine::SceneObject* row = runtime.FindIncludingInactive(screen + c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetInChildren<ui::Label>(true)->text, c.text);
        // The control's own keys besides the fixed back key: the row's two faces.
        std::vector<std::string_view> keys = KeysOf({c.hud});
        std::erase_if(keys, [](std::string_view k) { return k == "escape" || k == "focus lost"; });
        ASSERT_EQ(keys.size(), 2u);
        const std::string faces = std::string(engine::FaceOf(keys[0])) + " \u00b7 " +
                                  std::string(engine::FaceOf(keys[1]));
        EXPECT_TRUE(std::string_view(c.text).ends_with(": " + faces)) << faces;
    }
}

// A shortcut on a key no front end feeds would never fire: every scene's shortcuts name keys
// of the one table.
TEST_F(ControlsTextTest, EveryShortcutInTheBuildIsAKeyTheFrontEndsFeed) {
    for (std::string_view scene : SceneNames::all) {
        ASSERT_TRUE(runtime.LoadSceneNow(scene)) << scene;
        Frames(1);
        std::vector<ui::KeyShortcut*> shortcuts;
        for (engine::Scene* loaded : runtime.LoadedScenes())
            for (const auto& root : loaded->Roots()) root->GetAllInChildren(shortcuts, true);
        EXPECT_FALSE(shortcuts.empty()) << scene;
        const auto& input = runtime.GetService<engine::Input>();
        for (const ui::KeyShortcut* s : shortcuts) {
            EXPECT_FALSE(s->Keys(input).empty()) << scene << ": " << s->Object().Path();
            for (const std::string& key : s->Keys(input))
                EXPECT_TRUE(engine::IsKeyName(key))
                    << scene << ": " << s->Object().Path() << " \"" << key << "\"";
        }
    }
}

}  // namespace
