#include "content/scenes/Scene2.h"

#include <string>

#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Layers.h"
#include "content/scenes/Props.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"
#include "game/enemies/BossStartMove.h"
#include "game/state/Tags.h"
#include "game/world/NavHandOver.h"

namespace content {
namespace {

using gameplay::AddVisual;

// Around the points the carried objects are placed at: the hero at z = -11, the boss at 25.
constexpr float kHalfWidth = 18.f;
constexpr float kSouth = -20.f, kNorth = 36.f;
constexpr float kHeroArrives = -11.f;
// The wake-up volume: wall to wall over the way in, so the hero is in it as he arrives and no
// path to the boss goes round it.
constexpr glm::vec3 kWakeUpSize{2.f * kHalfWidth, 4.f, 3.f};

struct Block {
    const char* name;
    glm::vec3 center;
    glm::vec3 size;
    bool pillar = false;
};

constexpr Block kBlocks[] = {
    {"Wall South", {0.f, 0.f, kSouth - 0.5f}, {2.f * kHalfWidth + 2.f, 4.f, 1.f}},
    {"Wall North", {0.f, 0.f, kNorth + 0.5f}, {2.f * kHalfWidth + 2.f, 4.f, 1.f}},
    {"Wall West", {-kHalfWidth - 0.5f, 0.f, (kSouth + kNorth) * 0.5f}, {1.f, 4.f, kNorth - kSouth}},
    {"Wall East", {kHalfWidth + 0.5f, 0.f, (kSouth + kNorth) * 0.5f}, {1.f, 4.f, kNorth - kSouth}},
    {"Pillar West", {-10.f, 0.f, 14.f}, {2.f, 5.f, 2.f}, true},
    {"Pillar East", {10.f, 0.f, 14.f}, {2.f, 5.f, 2.f}, true},
};

// The boss's ground: ringed with lanterns along the walls, rocks in the corners, his gate
// behind him.
std::vector<Prop> MakeBossArenaProps() {
    std::vector<Prop> props = {{PropKind::Gate, {0.f, kNorth - 0.6f}}};
    const float x = kHalfWidth - 1.2f;
    for (float z = kSouth + 6.f; z < kNorth - 4.f; z += 10.f)
        for (float side : {-1.f, 1.f}) props.push_back({PropKind::StoneLantern, {side * x, z}});
    for (float at : {7.f, 13.f})
        for (float side : {-1.f, 1.f}) {
            props.push_back({PropKind::StoneLantern, {side * at, kSouth + 1.2f}});
            props.push_back({PropKind::StoneLantern, {side * at, kNorth - 1.2f}});
        }
    for (float side : {-1.f, 1.f}) {
        props.push_back({PropKind::Rocks, {side * (kHalfWidth - 2.f), kNorth - 2.f}, side * 35.f});
        props.push_back({PropKind::Rocks, {side * (kHalfWidth - 2.f), kSouth + 2.f}, side * 120.f});
    }
    return props;
}

}  // namespace

std::span<const Prop> BossArenaProps() {
    static const std::vector<Prop> props = MakeBossArenaProps();
    return props;
}

namespace {

engine::NavGeometry ArenaGeometry() {
    engine::NavGeometry g;
    g.AddGround({0.f, 0.f, (kSouth + kNorth) * 0.5f}, 2.f * kHalfWidth, kNorth - kSouth);
    for (const Block& b : kBlocks) g.AddBox({b.center.x, b.size.y * 0.5f, b.center.z}, b.size);
    AddPropBlocks(g, BossArenaProps());
    return g;
}

}  // namespace

void BuildScene2(engine::Scene& scene) {
    std::vector<std::string> errors;
    std::string error;
    std::shared_ptr<engine::NavMesh> mesh =
        engine::NavMesh::Build(ArenaGeometry(), gameplay::ArenaNavSettings(), error);
    if (!mesh) errors.push_back("arena navigation mesh: " + error);
    scene.ReportProgress(0.7f);
    if (!errors.empty()) {
        BuildErrorScene(scene, errors);
        return;
    }

    engine::SceneObject& env = scene.CreateObject("Environment");
    env.tag = std::string(Tags::environment);
    env.Add<engine::NavSurface>().mesh = mesh;
    auto& handOver = env.Add<NavHandOver>();
    handOver.mesh = mesh;
    handOver.tags = {std::string(Tags::player), std::string(Tags::boss)};
    AddVisual(env.AddChild("Ground"), engine::Primitive::Plane,
              {2.f * kHalfWidth, 0.f, kNorth - kSouth}, {0.42f, 0.36f, 0.3f, 1.f},
              {0.f, 0.f, (kSouth + kNorth) * 0.5f})
        .castShadow = false;
    for (const Block& b : kBlocks) {
        engine::SceneObject& o = env.AddChild(b.name);
        o.layer = layers::kEnvironment;
        o.localPosition = {b.center.x, b.size.y * 0.5f, b.center.z};
        o.Add<engine::BoxVolume>().size = b.size;
        if (b.pillar)
            DressAsPillar(o, b.size, {0.44f, 0.38f, 0.35f});
        else
            DressAsWall(o, b.size, {0.38f, 0.3f, 0.28f});
    }
    AddProps(env.AddChild("Props"), BossArenaProps());

    // Coming in wakes the boss, once.
    engine::SceneObject& wake = scene.CreateObject("BossStartMove");
    wake.layer = layers::kPickup;
    wake.localPosition = {0.f, kWakeUpSize.y * 0.5f, kHeroArrives};
    auto& volume = wake.Add<engine::BoxVolume>();
    volume.isTrigger = true;
    volume.size = kWakeUpSize;
    wake.Add<BossStartMove>();
    scene.ReportProgress(1.f);
}

}  // namespace content
