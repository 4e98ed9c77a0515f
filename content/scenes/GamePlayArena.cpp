/*
 * Lays out the courtyard from one obstacle table and one prop list, and uses them twice: as scene
 * objects with volumes and visuals, and as plain boxes for the navigation mesh. Because both uses
 * read the same data, moving an entry moves what is seen and what agents walk around together. The
 * scene half only attaches the mesh already held in the context, so that mesh must be set before
 * BuildArena runs. The outer walls exist only as scene objects; for navigation the ground simply
 * ends at their inner faces.
 */
#include <glm/glm.hpp>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Grades.h"
#include "content/scenes/Layers.h"
#include "content/scenes/Props.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"

namespace content::gameplay {
namespace {

// Chooses the visuals only: whatever the look, an obstacle collides and blocks agents as one box
// of its full size.
enum class Look { Pillar, Wall, Crates, Rocks, Shrine };

struct Obstacle {
    const char* name;
    glm::vec3 center;  // on the ground
    // Full extents before the yaw is applied, not half extents.
    glm::vec3 size;
    float yawDeg;
    Look look;
};

// Cover to fight around: two pillars by the start, a low wall, crates, rocks and a shrine.
constexpr Obstacle kObstacles[] = {
    {"Pillar West", {-15.f, 0.f, 0.f}, {4.f, 3.f, 4.f}, 0.f, Look::Pillar},
    {"Pillar East", {15.f, 0.f, 0.f}, {4.f, 3.f, 4.f}, 0.f, Look::Pillar},
    {"Low Wall", {0.f, 0.f, 12.f}, {8.f, 1.2f, 2.f}, 0.f, Look::Wall},
    {"Crates West", {-25.f, 0.f, 20.f}, {3.f, 2.f, 6.f}, 30.f, Look::Crates},
    {"Crates East", {25.f, 0.f, 20.f}, {3.f, 2.f, 6.f}, -30.f, Look::Crates},
    {"Rock West", {-22.f, 0.f, -15.f}, {2.5f, 2.5f, 2.5f}, 45.f, Look::Rocks},
    {"Rock East", {22.f, 0.f, -15.f}, {2.5f, 2.5f, 2.5f}, 45.f, Look::Rocks},
    {"Shrine", {0.f, 0.f, 28.f}, {6.f, 2.f, 3.f}, 15.f, Look::Shrine},
};

// A walled courtyard: a gate in the north wall past the shrine, trees and lantern posts along
// the side walls, bamboo in the corners. All of it against the walls: the ground between is
// the fight's.
std::vector<Prop> MakeArenaProps() {
    std::vector<Prop> props = {
        {PropKind::Gate, {0.f, 38.9f}},
        {PropKind::StoneLantern, {-5.5f, 38.8f}},
        {PropKind::StoneLantern, {5.5f, 38.8f}},
    };
    // Distance from the centre to a wall's inner face; the insets below are taken from it.
    const float side = kArenaSize * 0.5f;
    for (float corner : {-1.f, 1.f})
        for (float end : {-1.f, 1.f})
            props.push_back({PropKind::Bamboo, {corner * (side - 2.2f), end * (side - 2.2f)}});
    int n = 0;
    // Short of the corners, where the bamboo stands.
    for (float z = -34.f; z < side - 8.f; z += 10.f, ++n)
        for (float x : {-1.f, 1.f}) {
            // Alternates the kinds along a wall and across the court: at n = 0 the west side gets
            // a Tree and the east a Pine, at n = 1 they swap.
            const PropKind tree = (n + (x > 0.f)) % 2 ? PropKind::Pine : PropKind::Tree;
            props.push_back({tree, {x * (side - 1.7f), z}, 40.f * float(n)});
            // A post stands halfway between trees that are 10 apart; the test drops the last one
            // if it would come within 3 units of the corner.
            if (z + 5.f < side - 3.f)
                props.push_back({PropKind::LanternPost, {x * (side - 1.2f), z + 5.f}});
        }
    // Trees along the north wall start at 12 either side, clear of the gate and of its lanterns at
    // 5.5.
    for (float x : {12.f, 22.f, 32.f})
        for (float sx : {-1.f, 1.f})
            props.push_back(
                {x == 22.f ? PropKind::Pine : PropKind::Tree, {sx * x, side - 1.7f}, 25.f * x});
    return props;
}

constexpr float kWallHeight = 3.f;
constexpr float kWallThickness = 1.f;

// Takes a centre on the ground and lifts the object by half its height, so the Low Wall, 1.2 high,
// has its origin at 0.6. The size goes into the volume and the object's scale is left alone, so
// the dressing must be given the same size.
engine::SceneObject& AddBlock(engine::SceneObject& parent, const char* name, glm::vec3 center,
                              glm::vec3 size, float yawDeg) {
    engine::SceneObject& o = parent.AddChild(name);
    o.layer = layers::kEnvironment;
    o.localPosition = {center.x, center.y + size.y * 0.5f, center.z};
    o.localRotation = engine::SceneObject::FromEuler(0.f, yawDeg, 0.f);
    o.Add<engine::BoxVolume>().size = size;
    return o;
}

// There is no default case: a new Look needs its own case here, or its obstacle keeps its volume
// but gets no visuals.
void Dress(engine::SceneObject& o, const Obstacle& obstacle) {
    switch (obstacle.look) {
        case Look::Pillar:
            DressAsPillar(o, obstacle.size, {0.55f, 0.52f, 0.48f});
            break;
        case Look::Wall:
            DressAsWall(o, obstacle.size, {0.5f, 0.42f, 0.35f});
            break;
        case Look::Crates:
            DressAsCrates(o, obstacle.size);
            break;
        case Look::Rocks:
            DressAsRocks(o, obstacle.size);
            break;
        case Look::Shrine:
            DressAsShrine(o, obstacle.size);
            break;
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned span stays valid.
std::span<const Prop> ArenaProps() {
    static const std::vector<Prop> props = MakeArenaProps();
    return props;
}

engine::NavGeometry ArenaGeometry() {
    engine::NavGeometry g;
    g.AddGround({0.f, 0.f, 0.f}, kArenaSize, kArenaSize);
    // Boxes are given by their middle, so this must match the lift in AddBlock: the Shrine, 2
    // high, sits at 1. The table's center.y is not read here, and the two agree because each entry
    // has it at 0.
    for (const Obstacle& o : kObstacles)
        g.AddBox({o.center.x, o.size.y * 0.5f, o.center.z}, o.size, o.yawDeg);
    AddPropBlocks(g, ArenaProps());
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

    env.Add<engine::Grading>().grade = grades::kCourtyard;

    engine::SceneObject& ground = env.AddChild("Ground");
    AddVisual(ground, engine::Primitive::Plane, {kArenaSize, 0.f, kArenaSize}, kFlagstones)
        .castShadow = false;

    // Half a thickness beyond the edge, so the walls' inner faces meet the edge of the ground
    // exactly.
    const float h = kArenaSize * 0.5f + kWallThickness * 0.5f;
    const glm::vec3 stone{0.46f, 0.43f, 0.4f};
    // The north and south walls are longer by one thickness at each end and so fill the corners,
    // which the east and west walls stop short of.
    const glm::vec3 alongX{kArenaSize + 2.f * kWallThickness, kWallHeight, kWallThickness};
    const glm::vec3 alongZ{kWallThickness, kWallHeight, kArenaSize};
    DressAsWall(AddBlock(env, "Wall North", {0.f, 0.f, h}, alongX, 0.f), alongX, stone);
    DressAsWall(AddBlock(env, "Wall South", {0.f, 0.f, -h}, alongX, 0.f), alongX, stone);
    DressAsWall(AddBlock(env, "Wall East", {h, 0.f, 0.f}, alongZ, 0.f), alongZ, stone);
    DressAsWall(AddBlock(env, "Wall West", {-h, 0.f, 0.f}, alongZ, 0.f), alongZ, stone);
    for (const Obstacle& o : kObstacles)
        Dress(AddBlock(env, o.name, o.center, o.size, o.yawDeg), o);
    AddProps(env.AddChild("Props"), ArenaProps());
}

}  // namespace content::gameplay
