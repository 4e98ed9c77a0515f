#pragma once
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/scenes/Props.h"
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
//             the HUD counters start the world with), coinValue, and where everything stands,
//             in metres on the ground [x, z]: hero (his start), coins [[x, z]],
//             stones [{ at, num }], keys [[x, z]], doors [[x, z]] (each a wall across the
//             world at z with an iron door in its doorway at x), spawners [{ at, radius,
//             destoryTime, kind (of levels.json), points [[x, z]] }],
//             turret { at, yaw, every, damage }, salesman, transPoints [two [x, z]] (carried
//             on with the hero), passage (the way to the boss's arena), blocks [{ look (rocks,
//             shrine), at, size [x, y, z] }] (obstacles), props [Prop];
//             arena { pillars [[x, z]], props [Prop] }: the boss's arena. Those carried into
//             it arrive where the passage puts them (the arena is laid out around that).
//             Prop: { kind (tree, pine, stoneLantern, lanternPost, gate, rocks, bamboo), at,
//             yaw (degrees, default 0), scale (default 1) }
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

struct BlockEntry {
    enum class Look { Rocks, Shrine };
    Look look = Look::Rocks;
    glm::vec3 at{0.f};
    glm::vec3 size{1.f};
};

struct ArenaLayout {
    std::vector<glm::vec3> pillars;
    std::vector<Prop> props;
};

struct WorldTables {
    int stones = 0, keys = 0, bloodPotions = 0, powerPotions = 0;
    float bloodAdd = 30.f, powerAdd = 30.f;
    int coinValue = 10;
    glm::vec3 hero{0.f};
    std::vector<glm::vec3> coins;
    std::vector<StoneEntry> stonePickups;
    std::vector<glm::vec3> keyPickups;
    std::vector<glm::vec3> doors;
    std::vector<SpawnerEntry> spawners;
    glm::vec3 turretAt{0.f};
    float turretYaw = 0.f, turretEvery = 1.f, turretDamage = -1.f;
    glm::vec3 salesman{0.f};
    glm::vec3 transPoints[2] = {};
    glm::vec3 passage{0.f};
    std::vector<BlockEntry> blocks;
    std::vector<Prop> props;
    ArenaLayout arena;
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

// Where the hero stands in front of a door: its trigger, on the near side of the wall.
inline glm::vec3 DoorApproach(glm::vec3 door) {
    return door - glm::vec3(0.f, 0.f, 2.f);
}

// One line for each point of world.json the hero must reach (his start, pickups, the doors'
// approaches, spawners and their points, the salesman, the passage) that lies off `mesh`.
void CheckWorldPoints(const WorldTables& world, const engine::NavMesh& mesh,
                      std::vector<std::string>& errors);

// One line for each of `arrivals` (where the passage puts who it carries) off the arena's
// `mesh`: a pillar or a prop of world.json's arena must not stand on one.
void CheckArenaArrivals(std::span<const glm::vec3> arrivals, const engine::NavMesh& mesh,
                        std::vector<std::string>& errors);

}  // namespace content
