#pragma once
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/CharacterBody.h"
#include "engine/anim/AnimationController.h"
#include "engine/render/Material.h"
#include "engine/render/PoseSet.h"

namespace engine {
class NavMesh;
class ClassInfo;
}  // namespace engine

namespace content {

// The designer's tables of the GamePlay scene (content/data), as loaded and checked.
//
// levels.json:      { "kinds": { NAME: EnemyKind }, "levels": [ Level, … ] }: the game has as
//                   many levels as this list has entries
//                   Level: time (seconds to finish it), extraPanel (its win also shows the
//                   extra level-end panel), enemies [ Enemy ]
//                   EnemyKind: health, strike (hero health per frame of a strike window, < 0),
//                   chaseSpeed, walkSpeed, scale, color [r, g, b], and its look: build
//                   (breadth, 1 plain), head (hood, band, strawHat, topknot, helmet, horns,
//                   flower, cap, wideHat), scarf, armour (plates on chest and shoulders), metal
//                   [r, g, b] (plates, helmet rim, sword guard), weapon (katana, heavy, none)
//                   Enemy: kind, patrol [[x, z], …] (metres on the ground; the first point is
//                   where the enemy starts)
// characters.json:  { "skills": [ { cooldown, cost } × 3 ],
//                     "characters": [ { name, price, owned, hero, skins: [ Skin ] } ] }
//                   name is also the store key of the character's ownership; price ≥ 0 in
//                   coins; owned: bought from the start. Skin: texture (its asset name, and
//                   the store key of the skin's ownership: unique), price ≥ 0, color and
//                   accent [r, g, b] (how the texture paints the body and the trims),
//                   pattern (plain, stripes, checks, diamonds, weave, hems, waves) drawn on
//                   the body in ink [r, g, b]
//                   hero: health, power (both on the 0..100 scale), replySpeed (power per
//                   second), swordDamage (per frame of a slash window), skillDamage (factor),
//                   height, body, trim, blade [r, g, b]
// objectives.json:  { "objectives": [ TEXT × one per level of levels.json ] }
// anim/hero.json, anim/enemy.json: animation controllers (engine format) that must hold the
//                   states and parameters the game's components use.
// Unknown keys are errors, so a misspelt field never goes unnoticed.

struct EnemyKind {
    std::string name;
    float health = 100.f;
    float strike = -1.f;
    float chaseSpeed = 1.f;
    float walkSpeed = 2.f;
    float scale = 1.f;
    glm::vec3 color{0.5f};
    float build = 1.f;
    BodyStyle::Head head = BodyStyle::Head::Hood;
    bool scarf = false;
    bool armour = false;
    glm::vec3 metal{0.45f};
    BodyStyle::Weapon weapon = BodyStyle::Weapon::Katana;
};

struct EnemyEntry {
    int kind = 0;  // index into kinds
    std::vector<glm::vec3> patrol;
};

struct LevelEntry {
    int time = 0;  // seconds
    bool extraPanel = false;
    std::vector<EnemyEntry> enemies;
};

struct SkillEntry {
    float cooldown = 5.f;
    float cost = 30.f;
};

struct SkinEntry {
    std::string texture;
    int price = 0;
    glm::vec3 color{1.f}, accent{1.f};
    engine::Pattern pattern = engine::Pattern::Plain;
    glm::vec3 ink{1.f};
};

struct HeroEntry {
    std::string name;
    int price = 0;
    bool owned = false;
    std::vector<SkinEntry> skins;
    float health = 100.f;
    float power = 100.f;
    float replySpeed = 5.f;
    float swordDamage = 2.f;
    float skillDamage = 1.f;
    float height = 1.8f;
    glm::vec3 body{0.2f}, trim{0.8f, 0.1f, 0.1f}, blade{0.85f};
};

struct GamePlayTables {
    std::vector<EnemyKind> kinds;
    std::vector<LevelEntry> levels;
    std::vector<SkillEntry> skills;
    std::vector<HeroEntry> heroes;
    std::vector<std::string> objectives;
    std::shared_ptr<const engine::AnimationController> heroAnimation;
    std::shared_ptr<const engine::AnimationController> enemyAnimation;
    // anim/hero_poses.json, anim/enemy_poses.json: what the bodies look like in each clip.
    std::shared_ptr<const engine::PoseSet> heroPoses;
    std::shared_ptr<const engine::PoseSet> enemyPoses;
};

// Reads and checks every table under `dataDir`. Each problem is one line naming the file,
// the entry and the field ("levels.json: levels[4].enemies: no enemy"); `errors` empty
// means the tables are whole. Pure: safe on a scene-building thread.
GamePlayTables LoadGamePlayTables(const std::filesystem::path& dataDir,
                                  std::vector<std::string>& errors);

// levels.json alone, for the level selection (one button per level); checked as above.
std::vector<LevelEntry> LoadLevels(const std::filesystem::path& dataDir,
                                   std::vector<std::string>& errors);

// characters.json alone, for the selection screen; checked as above.
std::vector<HeroEntry> LoadCharacters(const std::filesystem::path& dataDir,
                                      std::vector<std::string>& errors);

// How far (metres, along the ground) a patrol point may lie from the navigation mesh.
inline constexpr float kPatrolTolerance = 0.3f;

// One line for each patrol point off `mesh`.
void CheckPatrolPoints(const GamePlayTables& tables, const engine::NavMesh& mesh,
                       std::vector<std::string>& errors);

// One line for each clip event of `controller` whose operation none of `receivers` (the
// classes on the animated object) publishes: a misspelt event would fire into nothing.
void CheckAnimationEvents(const engine::AnimationController& controller, const std::string& owner,
                          const std::vector<const engine::ClassInfo*>& receivers,
                          std::vector<std::string>& errors);

}  // namespace content
