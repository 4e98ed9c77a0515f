/*
 * Builds the boss's arena from the world tables, and builds nothing of it until those tables have
 * passed their checks. One list of walls and pillars feeds both the navigation mesh and the
 * visible, solid blocks, and the props likewise go into both, so paths and obstacles agree. The
 * finished mesh is shared by the scene's surface and by the hand-over for the hero and the boss
 * who are carried in. A trigger across the entrance comes last. Any error replaces the whole arena
 * with a scene listing the problems.
 */
#include "content/scenes/Scene2.h"

#include <string>

#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Grades.h"
#include "content/scenes/Layers.h"
#include "content/scenes/Props.h"
#include "content/scenes/SecondPathTables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"
#include "game/enemies/BossStartMove.h"
#include "game/state/Tags.h"
#include "game/world/NavHandOver.h"
#include "game/world/NextSceneTrigger.h"

namespace content {
namespace {

using gameplay::AddVisual;

// Around the points the passage places who it carries: the hero at z = -11, the boss at 25.
// Its pillars and props are world.json's.
constexpr float kHalfWidth = 18.f;
// The floor is 56 deep, so its middle is at z = 8, not at the origin; the ground, the side walls
// and the mesh all use (kSouth + kNorth) / 2.
constexpr float kSouth = -20.f, kNorth = 36.f;
constexpr glm::vec3 kPillarSize{2.f, 5.f, 2.f};
// The wake-up volume: wall to wall over the way in, so the hero is in it as he arrives and no
// path to the boss goes round it.
constexpr glm::vec3 kWakeUpSize{2.f * kHalfWidth, 4.f, 3.f};

// The y of center is never used: both readers stand a block on the ground by placing it at half
// its height.
struct Block {
    std::string name;
    glm::vec3 center;
    glm::vec3 size;
    bool pillar = false;
};

// Walls are 1 thick and centred half a unit outside the floor, so the south wall at z = -20.5 has
// its inner face at exactly -20. The extra 2 of width closes the corners.
std::vector<Block> Blocks(const ArenaLayout& arena) {
    std::vector<Block> blocks = {
        {"Wall South", {0.f, 0.f, kSouth - 0.5f}, {2.f * kHalfWidth + 2.f, 4.f, 1.f}},
        {"Wall North", {0.f, 0.f, kNorth + 0.5f}, {2.f * kHalfWidth + 2.f, 4.f, 1.f}},
        {"Wall West",
         {-kHalfWidth - 0.5f, 0.f, (kSouth + kNorth) * 0.5f},
         {1.f, 4.f, kNorth - kSouth}},
        {"Wall East",
         {kHalfWidth + 0.5f, 0.f, (kSouth + kNorth) * 0.5f},
         {1.f, 4.f, kNorth - kSouth}},
    };
    for (size_t i = 0; i < arena.pillars.size(); ++i)
        blocks.push_back({"Pillar " + std::to_string(i + 1), arena.pillars[i], kPillarSize, true});
    return blocks;
}

engine::NavGeometry ArenaGeometry(const ArenaLayout& arena) {
    engine::NavGeometry g;
    g.AddGround({0.f, 0.f, (kSouth + kNorth) * 0.5f}, 2.f * kHalfWidth, kNorth - kSouth);
    for (const Block& b : Blocks(arena))
        g.AddBox({b.center.x, b.size.y * 0.5f, b.center.z}, b.size);
    AddPropBlocks(g, arena.props);
    return g;
}

}  // namespace

void BuildScene2(engine::Scene& scene) {
    BuildScene2(scene, engine::ContentDirectory() / "data");
}

bool BuildScene2(engine::Scene& scene, const std::filesystem::path& dataDir) {
    std::vector<std::string> errors;
    // The kinds are the world's business: it has checked its spawners before anyone got here.
    const ArenaLayout arena = LoadWorldTables(dataDir, {}, errors).arena;
    std::shared_ptr<engine::NavMesh> mesh;
    // The mesh is built only from tables that loaded without errors, and the arrivals are checked
    // only on a built mesh, so the list shows a cause and not its consequences.
    if (errors.empty()) {
        std::string error;
        mesh = engine::NavMesh::Build(ArenaGeometry(arena), gameplay::ArenaNavSettings(), error);
        if (!mesh)
            errors.push_back("arena navigation mesh: " + error);
        else
            CheckArenaArrivals(NextSceneTrigger::kArrivals, *mesh, errors);
    }
    scene.ReportProgress(0.7f);
    if (!errors.empty()) {
        BuildErrorScene(scene, errors);
        return false;
    }

    engine::SceneObject& env = scene.CreateObject("Environment");
    env.tag = std::string(Tags::environment);
    env.Add<engine::NavSurface>().mesh = mesh;
    auto& handOver = env.Add<NavHandOver>();
    handOver.mesh = mesh;
    handOver.tags = {std::string(Tags::player), std::string(Tags::boss)};
    env.Add<engine::Grading>().grade = grades::kArena;
    engine::Visual& ground = AddVisual(
        env.AddChild("Ground"), engine::Primitive::Plane, {2.f * kHalfWidth, 0.f, kNorth - kSouth},
        {0.55f, 0.52f, 0.43f, 1.f}, {0.f, 0.f, (kSouth + kNorth) * 0.5f});
    ground.castShadow = false;
    ground.paving = engine::Paving::Sand;
    for (const Block& b : Blocks(arena)) {
        engine::SceneObject& o = env.AddChild(b.name);
        o.layer = layers::kEnvironment;
        o.localPosition = {b.center.x, b.size.y * 0.5f, b.center.z};
        o.Add<engine::BoxVolume>().size = b.size;
        if (b.pillar)
            DressAsPillar(o, b.size, {0.44f, 0.38f, 0.35f});
        else
            DressAsWall(o, b.size, {0.38f, 0.3f, 0.28f});
    }
    AddProps(env.AddChild("Props"), arena.props);

    // Coming in wakes the boss, once.
    engine::SceneObject& wake = scene.CreateObject("BossStartMove");
    wake.layer = layers::kPickup;
    // Half the height puts the foot of the volume on the ground. With a depth of 3 around z = -11
    // it reaches from -12.5 to -9.5.
    wake.localPosition = {0.f, kWakeUpSize.y * 0.5f, NextSceneTrigger::kHeroArrives.z};
    auto& volume = wake.Add<engine::BoxVolume>();
    volume.isTrigger = true;
    volume.size = kWakeUpSize;
    wake.Add<BossStartMove>();
    scene.ReportProgress(1.f);
    return true;
}

}  // namespace content
