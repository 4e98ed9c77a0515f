#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/ControlsScreen.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/KeyShortcut.h"
#include "game/state/HudPaths.h"
#include "game/state/SceneNames.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

class ControlsTextTest : public GamePlayFixture {
  protected:
    // The keys the controls at `paths` answer to, in order.
    std::vector<std::string_view> KeysOf(std::initializer_list<std::string_view> paths) {
        std::vector<std::string_view> keys;
        for (std::string_view path : paths) {
            engine::SceneObject* control = runtime.FindIncludingInactive(path);
            EXPECT_NE(control, nullptr) << path;
            if (!control) continue;
            for (const auto& component : control->Components())
                if (const auto* shortcut = dynamic_cast<const ui::KeyShortcut*>(component.get()))
                    keys.push_back(shortcut->key);
        }
        return keys;
    }
};

// The controls screen lists exactly the keys the level's controls answer to, each by every
// key and button that feeds it.
TEST_F(ControlsTextTest, ListsTheKeysTheLevelsControlsAnswerTo) {
    Play(1);
    const std::string text = content::ControlsText();
    const struct {
        const char* line;
        std::vector<std::string_view> keys;
        const char* end = "\n";
    } cases[] = {
        {"Attack: ", KeysOf({hud::kAttackButton})},
        {"Skills: ", KeysOf({hud::kSkillButtons[0], hud::kSkillButtons[1], hud::kSkillButtons[2]})},
        {"Potions: ", KeysOf({hud::kBlood, hud::kPower}), " (health, power)\n"},
        {"Pause: ", KeysOf({hud::kPauseButton})},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.keys.empty()) << c.line;
        const std::string line = c.line + engine::DescribeKeys(c.keys) + c.end;
        EXPECT_NE(text.find(line), std::string::npos) << line << "is not in:\n" << text;
    }
    EXPECT_NE(text.find("Attack: Space, numpad 0, pad A\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Skills: 1 2 3, numpad / * -, pad X Y RB B\n"), std::string::npos) << text;
    // The pad drinks too: the left shoulder and trigger.
    EXPECT_NE(text.find("Potions: 4 5, pad LB LT (health, power)\n"), std::string::npos) << text;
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
        for (const ui::KeyShortcut* s : shortcuts)
            EXPECT_TRUE(engine::IsKeyName(s->key))
                << scene << ": " << s->Object().Path() << " \"" << s->key << "\"";
    }
}

}  // namespace
