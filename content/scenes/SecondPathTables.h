#pragma once
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Tables.h"
#include "engine/anim/AnimationController.h"
#include "engine/render/PoseSet.h"

namespace engine {
class NavMesh;
}  // namespace engine

namespace content {

// The designer's tables of the second path (content/data), as loaded and checked.
//
// world.json: start { stones, keys, bloodPotions, powerPotions, bloodAdd, powerAdd } (what
//             the HUD counters start the world with), coinValue, coins [[x, z]],
//             stones [{ at [x, z], num }], keys [[x, z]], spawners [{ at [x, z], radius,
//             destoryTime, kind (of levels.json), points [[x, z]] }],
//             turret { at [x, z], yaw, every, damage },
//             salesman [x, z]
// anim/salesman_poses.json: how the salesman stands (an "Idle" track; he has no controller).
// boss.json:  health, ringRadius (how far the ring's ten points stand), ring, blow
//             { radius, damage (< 0), lifetime } and slash { radius, damage (< 0, per frame) }
// anim/boss.json: the boss's animation controller (its walk carries it by root motion); its
//             events must be the boss's operations.
// Unknown keys are errors, as in the level tables.

struct SpawnerEntry {
    glm::vec3 at{0.f};
    float radius = 3.f;
    float destoryTime = 5.f;
    int kind = 0;  // index into the level table's kinds
    std::vector<glm::vec3> points;
};

struct StoneEntry {
    glm::vec3 at{0.f};
    int num = 1;
};

struct WorldTables {
    int stones = 0, keys = 0, bloodPotions = 0, powerPotions = 0;
    float bloodAdd = 30.f, powerAdd = 30.f;
    int coinValue = 10;
    std::vector<glm::vec3> coins;
    std::vector<StoneEntry> stonePickups;
    std::vector<glm::vec3> keyPickups;
    std::vector<SpawnerEntry> spawners;
    glm::vec3 turretAt{0.f};
    float turretYaw = 0.f, turretEvery = 1.f, turretDamage = -1.f;
    glm::vec3 salesman{0.f};
    std::shared_ptr<const engine::PoseSet> salesmanPoses;
};

struct BossEffect {
    float radius = 1.f;
    float damage = -1.f;
    float lifetime = 1.f;
};

struct BossTables {
    float health = 1000.f;
    float ringRadius = 4.f;
    BossEffect ring, blow, slash;
    std::shared_ptr<const engine::AnimationController> animation;
    std::shared_ptr<const engine::PoseSet> poses;  // anim/boss_poses.json
};

// Each problem is one line naming the file, the entry and the field; empty `errors` means the
// tables are whole. Pure: safe on a scene-building thread. A spawner's kind is one of `kinds`
// (levels.json's); when that table could not be read (no kinds) the names go unchecked.
WorldTables LoadWorldTables(const std::filesystem::path& dataDir,
                            const std::vector<EnemyKind>& kinds, std::vector<std::string>& errors);
BossTables LoadBossTables(const std::filesystem::path& dataDir, std::vector<std::string>& errors);

// One line for each point of world.json the hero must reach (pickups, spawners and their
// points, the salesman) that lies off `mesh`.
void CheckWorldPoints(const WorldTables& world, const engine::NavMesh& mesh,
                      std::vector<std::string>& errors);

}  // namespace content
