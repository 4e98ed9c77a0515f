#pragma once
// The pieces of the GamePlay builder, shared by its source files only.
#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/scenes/Props.h"
#include "content/scenes/Tables.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSettings.h"
#include "engine/render/Visual.h"

namespace ui {
class Label;
class Image;
}  // namespace ui
class GamePlayController;
class GamePlayUIController;
class TimeController;

namespace content::gameplay {

// Template names.
// An enemy of the kind, as the second path's spawners place one; it guards where it stands.
std::string EnemyTemplate(const EnemyKind& kind);
inline constexpr const char* kCoin = "CoinPickup";
inline constexpr const char* kHitSpark = "HitSpark";
inline constexpr const char* kEnemyStrikeSpark = "EnemyStrikeSpark";
inline constexpr const char* kSkillHit = "SkillHit";
inline constexpr const char* kSlashThreeImpact = "SlashThreeImpact";
inline constexpr const char* kDeathEffect = "DeathEffect";
inline constexpr const char* kHealthBar = "EnemyHealthBar";
inline constexpr const char* kSkillOneCast = "SkillOneCast";
inline constexpr const char* kSkillTwoCast = "SkillTwoCast";
// Damage effects scale with the hero who casts them: one set per character.
std::string SkillOneBlast(int hero);
std::string SkillTwoBlast(int hero);
std::string SkillThreeBolt(int hero);
std::string SkillThreeBurst(int hero);

inline constexpr glm::vec3 kHeroStart{0.f, 0.f, -28.f};
// The mean of the flagstones with moss a courtyard is paved with (the plain ground at low
// quality, and what the paving's pattern varies round).
inline constexpr glm::vec4 kFlagstones{0.44f, 0.45f, 0.38f, 1.f};
inline constexpr float kArenaSize = 80.f;
inline constexpr int kCoinsPerPickup = 10;

// The synthesised sounds the scene uses.
struct Sounds {
    engine::ClipPtr swish, hit, coin, click, footstep, footstep2, cry, skill, victory, defeat;
};
Sounds LoadSounds(const std::filesystem::path& dataDir, std::vector<std::string>& errors);

// Objects of the HUD that other parts of the scene point at.
struct Hud {
    engine::Ref<engine::SceneObject> hudCamera;
    engine::Ref<engine::SceneObject> joystick;
    engine::Ref<engine::SceneObject> redPanel;
    engine::Ref<ui::Image> healthBar;
    engine::Ref<engine::SceneObject> skillButtons[3];
    engine::Ref<ui::Label> levelText;
    engine::Ref<ui::Label> timeText;
    // Panels.
    engine::Ref<engine::SceneObject> allPanels;
    engine::Ref<ui::Label> successText;
    engine::Ref<ui::Label> failText;
    engine::Ref<engine::SceneObject> doubleCoinButton;
    engine::Ref<engine::SceneObject> objectivePanel;
    engine::Ref<ui::Label> objectiveText;
};

struct Context {
    Context(engine::Scene& s, const GamePlayTables& t, Sounds snd,
            std::shared_ptr<engine::NavMesh> m)
        : scene(s), tables(t), sounds(std::move(snd)), mesh(std::move(m)) {}

    engine::Scene& scene;
    const GamePlayTables& tables;
    Sounds sounds;
    std::shared_ptr<engine::NavMesh> mesh;
    // Roots, created first so that scene order (and so creation order) is fixed: the level
    // controller activates the hero before the HUD displays look him up.
    engine::SceneObject* environment = nullptr;
    engine::SceneObject* gameController = nullptr;
    engine::SceneObject* allPlayers = nullptr;
    engine::SceneObject* levelObjects = nullptr;
    engine::SceneObject* waypoints = nullptr;
    engine::SceneObject* mainCamera = nullptr;
    engine::SceneObject* uiRoot = nullptr;
    // The level's controllers, made first so the HUD's controls can be bound to them.
    GamePlayController* level = nullptr;
    GamePlayUIController* screen = nullptr;
    TimeController* timer = nullptr;
    Hud hud;
};

// What dresses the arena; their trunks and posts are in its geometry.
std::span<const Prop> ArenaProps();
// The arena's walkable ground and obstacles, for the navigation mesh.
engine::NavGeometry ArenaGeometry();
engine::NavSettings ArenaNavSettings();

void BuildArena(Context& c);
void BuildHud(Context& c);
void BuildPanels(Context& c);
void BuildCharacters(Context& c);
// One playable hero from heroes[index], inactive, at the level's start.
void BuildHero(Context& c, engine::SceneObject& hero, int index);
// The coin counter and the two potion buttons at the HUD's top right; `world` adds the stones
// and keys counters of the second path.
void BuildHudCounters(Context& c, bool world, int bloodPotions, int powerPotions, float bloodAdd,
                      float powerAdd);
void BuildLevels(Context& c);
void AddControllers(Context& c);   // before the HUD
void WireControllers(Context& c);  // after everything else
void BuildCamera(Context& c);
void DefineTemplates(Context& c);

// The body every enemy of `kind` wears, made once for all of them.
BodyBuild EnemyBody(const EnemyKind& kind);
// One enemy of `kind` wearing `body`, on `root`, patrolling `patrol` (shared by the levels and
// the template).
void BuildEnemy(engine::SceneObject& root, const EnemyKind& kind, const BodyBuild& body,
                const std::shared_ptr<const engine::AnimationController>& animation,
                const std::shared_ptr<const engine::PoseSet>& poses, const Sounds& sounds,
                std::vector<engine::Ref<engine::SceneObject>> patrol,
                const std::shared_ptr<const engine::NavMesh>& mesh);

engine::Visual& AddVisual(engine::SceneObject& object, engine::Primitive shape, glm::vec3 size,
                          glm::vec4 color, glm::vec3 offset = glm::vec3(0.f));
// What flies off an effect: a burst when it appears, and a stream while `rate` is set.
struct Sparks {
    int burst = 14;
    float rate = 0.f;
    float speed = 5.f;
    float lifetime = 0.35f;
    float size = 0.07f, endSize = 0.02f;
    float gravity = 9.8f;
    float spread = 1.f;
    float radius = 0.f, swirl = 0.f;
    bool glow = true;  // adds light (sparks); false: dust and smoke laid over the scene
    glm::vec4 color{1.f, 0.95f, 0.6f, 1.f}, endColor{1.f, 0.4f, 0.1f, 0.f};
};
void AddSparks(engine::SceneObject& root, const Sparks& s);

inline glm::vec4 Opaque(glm::vec3 rgb) {
    return {rgb, 1.f};
}

}  // namespace content::gameplay
