#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FilledWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/state/HudPaths.h"

namespace app {

// Where the level screen shows things, by scene-object path: the game's own paths, which the
// second path's bot changes where its screen differs.
struct HudPaths {
    std::string attackButton{hud::kAttackButton};
    std::array<std::string, 3> skillButtons = {std::string(hud::kSkillButtons[0]),
                                               std::string(hud::kSkillButtons[1]),
                                               std::string(hud::kSkillButtons[2])};
    std::string healthText{hud::kHealthText};  // "now/max"
    std::string powerBar{hud::kPowerBar};      // fill
    std::string timeText{hud::kTimeText};      // "m:s"
    std::string panels{hud::kPanels};          // child 0 win, 1 fail
    std::string startButton{hud::kStartButton};
    std::string offerDecline{hud::kOfferDecline};
    std::string heroTag = "PlayerNinja";
    std::string enemyTag = "Enemy";
    std::string uiRoot = "UI Root";
};

// What a player sees of the level in one frame.
struct Sight {
    bool heroSeen = false;
    glm::vec3 hero{0.f};
    std::vector<glm::vec3> enemies;  // alive, by their health bars
    float health = -1.f;             // from the health display; −1 unknown
    float healthMax = -1.f;
    float power = -1.f;                // 0..1 from the power bar; −1 unknown
    std::array<bool, 3> skillReady{};  // cover lifted and the button takes presses
    std::optional<float> timeLeft;     // seconds, from the time display
    bool won = false, failed = false;  // the win or the fail panel is up
    bool offer = false;                // a reward offer covers the screen
};

// "m:s" as the countdown shows it (1:5, 0:60, -1:0); nullopt when it is not a time.
std::optional<float> ParseClock(const std::string& text);

// The bot's eyes: reads the HUD, the panels, the hero and the enemies with their health bars,
// holding what it found by handle so that a frame's look is cheap.
class PlayerView {
  public:
    PlayerView(engine::Runtime& runtime, HudPaths paths);

    void Look(Sight& sight);
    const HudPaths& Paths() const { return paths_; }

  private:
    struct Enemy {
        engine::Ref<engine::SceneObject> body;
        engine::Ref<ui::FilledWidget> bar;  // its health bar's fill, once matched
    };
    void FindHud();
    void RescanEnemies();
    void MatchBars();

    engine::Runtime& runtime_;
    HudPaths paths_;
    bool hudFound_ = false;
    engine::Ref<engine::SceneObject> hero_;
    engine::Ref<ui::Label> healthText_;
    engine::Ref<ui::FilledWidget> powerBar_;
    engine::Ref<ui::Label> timeText_;
    engine::Ref<engine::SceneObject> panels_;
    std::array<engine::Ref<engine::SceneObject>, 3> skills_;
    std::array<engine::Ref<ui::Sprite>, 3> covers_;
    std::vector<Enemy> enemies_;
    int framesToRescan_ = 0;
};

}  // namespace app
