#include <glm/glm.hpp>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Layers.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"

namespace content::gameplay {
namespace {

struct Obstacle {
    const char* name;
    glm::vec3 center;  // on the ground
    glm::vec3 size;
    float yawDeg;
    glm::vec3 color;
};

// Cover to fight around: two pillars by the start, a low wall, crates, rocks and a shrine.
constexpr Obstacle kObstacles[] = {
    {"Pillar West", {-15.f, 0.f, 0.f}, {4.f, 3.f, 4.f}, 0.f, {0.55f, 0.52f, 0.48f}},
    {"Pillar East", {15.f, 0.f, 0.f}, {4.f, 3.f, 4.f}, 0.f, {0.55f, 0.52f, 0.48f}},
    {"Low Wall", {0.f, 0.f, 12.f}, {8.f, 1.2f, 2.f}, 0.f, {0.5f, 0.42f, 0.35f}},
    {"Crates West", {-25.f, 0.f, 20.f}, {3.f, 2.f, 6.f}, 30.f, {0.6f, 0.45f, 0.25f}},
    {"Crates East", {25.f, 0.f, 20.f}, {3.f, 2.f, 6.f}, -30.f, {0.6f, 0.45f, 0.25f}},
    {"Rock West", {-22.f, 0.f, -15.f}, {2.5f, 2.5f, 2.5f}, 45.f, {0.4f, 0.4f, 0.42f}},
    {"Rock East", {22.f, 0.f, -15.f}, {2.5f, 2.5f, 2.5f}, 45.f, {0.4f, 0.4f, 0.42f}},
    {"Shrine", {0.f, 0.f, 28.f}, {6.f, 2.f, 3.f}, 15.f, {0.62f, 0.18f, 0.14f}},
};

constexpr float kWallHeight = 3.f;
constexpr float kWallThickness = 1.f;

void AddBlock(engine::SceneObject& parent, const char* name, glm::vec3 center, glm::vec3 size,
              float yawDeg, glm::vec3 color) {
    engine::SceneObject& o = parent.AddChild(name);
    o.layer = layers::kEnvironment;
    o.localPosition = {center.x, center.y + size.y * 0.5f, center.z};
    o.localRotation = engine::SceneObject::FromEuler(0.f, yawDeg, 0.f);
    o.Add<engine::BoxVolume>().size = size;
    AddVisual(o, engine::Primitive::Box, size, Opaque(color));
}

}  // namespace

engine::NavGeometry ArenaGeometry() {
    engine::NavGeometry g;
    g.AddGround({0.f, 0.f, 0.f}, kArenaSize, kArenaSize);
    for (const Obstacle& o : kObstacles)
        g.AddBox({o.center.x, o.size.y * 0.5f, o.center.z}, o.size, o.yawDeg);
    return g;
}

// The mesh agents walk: cells as wide as an agent's radius keep the build well inside the
// load budget; the obstacles are plain boxes, so nothing finer is lost.
engine::NavSettings ArenaNavSettings() {
    engine::NavSettings s;
    s.cellSize = 0.4f;
    s.cellHeight = 0.2f;
    s.agentRadius = 0.4f;
    return s;
}

void BuildArena(Context& c) {
    engine::SceneObject& env = *c.environment;
    env.tag = "Environment";
    env.Add<engine::NavSurface>().mesh = c.mesh;

    engine::SceneObject& ground = env.AddChild("Ground");
    AddVisual(ground, engine::Primitive::Plane, {kArenaSize, 0.f, kArenaSize},
              {0.36f, 0.47f, 0.3f, 1.f})
        .castShadow = false;

    const float h = kArenaSize * 0.5f + kWallThickness * 0.5f;
    const glm::vec3 stone{0.46f, 0.43f, 0.4f};
    const glm::vec3 alongX{kArenaSize + 2.f * kWallThickness, kWallHeight, kWallThickness};
    const glm::vec3 alongZ{kWallThickness, kWallHeight, kArenaSize};
    AddBlock(env, "Wall North", {0.f, 0.f, h}, alongX, 0.f, stone);
    AddBlock(env, "Wall South", {0.f, 0.f, -h}, alongX, 0.f, stone);
    AddBlock(env, "Wall East", {h, 0.f, 0.f}, alongZ, 0.f, stone);
    AddBlock(env, "Wall West", {-h, 0.f, 0.f}, alongZ, 0.f, stone);
    for (const Obstacle& o : kObstacles) AddBlock(env, o.name, o.center, o.size, o.yawDeg, o.color);
}

}  // namespace content::gameplay
