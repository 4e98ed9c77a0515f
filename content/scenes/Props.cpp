/*
 * Builds the arena's props and the looks of its plain obstacles from coloured primitives. AddProps
 * makes an object for each prop, draws it through a Kit and adds its colliders; AddPropBlocks
 * gives the navigation geometry the same boxes in world space. Both take them from LocalBlocks, so
 * what stops a body and what is cut out of the mesh agree as long as both calls get the same
 * props. The DressAs functions add visuals alone, fitted to the size they are given and measured
 * from an origin above the ground, while a prop's origin is on it.
 */
#include "content/scenes/Props.h"

#include <glm/gtc/quaternion.hpp>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/Volume.h"
#include "engine/render/Visual.h"

namespace content {
namespace {

using engine::Primitive;
using engine::SceneObject;

// Few colours, reused: the scene reads as one place, and the lamps stand out of the stone.
constexpr glm::vec3 kStone{0.55f, 0.54f, 0.5f};
constexpr glm::vec3 kDarkStone{0.4f, 0.4f, 0.38f};
// Lamps give light rather than take it: brighter than white, so a lamp in a wall's shadow
// still glows warm, and one in the sun turns pale gold.
constexpr glm::vec3 kLamp{1.9f, 1.35f, 0.6f};
constexpr glm::vec3 kPaper{1.8f, 1.45f, 0.85f};
constexpr glm::vec3 kBark{0.3f, 0.21f, 0.14f};
constexpr glm::vec3 kDarkWood{0.22f, 0.15f, 0.1f};
constexpr glm::vec3 kVermilion{0.72f, 0.2f, 0.12f};
constexpr glm::vec3 kLacquer{0.12f, 0.1f, 0.1f};
constexpr glm::vec3 kTile{0.24f, 0.22f, 0.25f};

// One taper for every widening cone (roofs, pine tiers, as the wide hats use), one for every
// trunk, so each is a single mesh however many props there are.
constexpr float kCone = 4.f;
constexpr float kTrunk = 1.2f;

// The object that parts are added to and the scale they are drawn at. It is a reference and a
// number, so the builders take it by value; the DressAs functions leave the scale at 1, since they
// are given real sizes.
struct Kit {
    SceneObject& o;
    float s = 1.f;

    // Size and offset are both scaled, so a prop grows about its foot: at scale 2 a trunk 3.2 high
    // centred at 1.6 becomes 6.4 centred at 3.2 and still stands on the ground. The taper is a
    // ratio and stays as it is.
    engine::Visual& Part(Primitive shape, glm::vec3 size, glm::vec3 color, glm::vec3 at,
                         float taper = 1.f) {
        engine::Visual& v =
            gameplay::AddVisual(o, shape, size * s, gameplay::Opaque(color), at * s);
        v.taper = taper;
        return v;
    }
};

// A box in the prop's own axes, before its scale, turn and place are applied.
struct LocalBlock {
    glm::vec3 center;
    glm::vec3 size;
};

// Only what a body could walk into: trunks and posts, not the canopies or beams overhead.
std::vector<LocalBlock> LocalBlocks(PropKind kind) {
    // Each centre is half the box's height up, so the boxes stand on the ground. A kind without a
    // case gets no boxes: it neither collides nor is cut out of the mesh.
    switch (kind) {
        case PropKind::Tree:
            return {{{0.f, 1.5f, 0.f}, {0.6f, 3.f, 0.6f}}};
        case PropKind::Pine:
            return {{{0.f, 1.25f, 0.f}, {0.5f, 2.5f, 0.5f}}};
        case PropKind::StoneLantern:
            return {{{0.f, 0.9f, 0.f}, {0.8f, 1.8f, 0.8f}}};
        case PropKind::LanternPost:
            return {{{0.f, 1.4f, 0.f}, {0.3f, 2.8f, 0.3f}}};
        case PropKind::Gate:
            // Two boxes rather than one, so the way through stays open: their inner faces are at
            // 3.1 - 0.3 = 2.8 on either side, 5.6 apart.
            return {{{-3.1f, 2.1f, 0.f}, {0.6f, 4.2f, 0.6f}},
                    {{3.1f, 2.1f, 0.f}, {0.6f, 4.2f, 0.6f}}};
        case PropKind::Rocks:
            return {{{0.2f, 0.75f, 0.1f}, {2.8f, 1.5f, 2.f}}};
        case PropKind::Bamboo:
            return {{{0.f, 2.f, 0.f}, {1.2f, 4.f, 1.2f}}};
    }
    return {};
}

void Tree(Kit k) {
    k.Part(Primitive::Limb, {0.34f, 3.2f, 0.34f}, kBark, {0.f, 1.6f, 0.f}, kTrunk);
    k.Part(Primitive::Sphere, {3.8f, 1.5f, 3.4f}, {0.2f, 0.36f, 0.18f}, {0.f, 3.3f, 0.f});
    k.Part(Primitive::Sphere, {2.9f, 1.3f, 2.7f}, {0.24f, 0.42f, 0.2f}, {0.3f, 4.1f, -0.2f});
    k.Part(Primitive::Sphere, {1.8f, 1.f, 1.7f}, {0.29f, 0.48f, 0.22f}, {-0.2f, 4.8f, 0.1f});
}

void Pine(Kit k) {
    k.Part(Primitive::Limb, {0.26f, 3.6f, 0.26f}, kDarkWood, {0.f, 1.8f, 0.f}, kTrunk);
    // A cone of kCone widens fourfold: tops of 0.6, 0.45 and 0.3 make tiers 2.4, 1.8, 1.2 wide.
    const glm::vec3 needles{0.13f, 0.27f, 0.17f};
    // The tiers overlap by 0.15, so no trunk shows between them: 1.6 to 2.8, 2.65 to 3.75, 3.6 to
    // 4.6.
    k.Part(Primitive::Limb, {0.6f, 1.2f, 0.6f}, needles, {0.f, 2.2f, 0.f}, kCone);
    k.Part(Primitive::Limb, {0.45f, 1.1f, 0.45f}, needles * 1.15f, {0.f, 3.2f, 0.f}, kCone);
    k.Part(Primitive::Limb, {0.3f, 1.f, 0.3f}, needles * 1.3f, {0.f, 4.1f, 0.f}, kCone);
}

void StoneLantern(Kit k) {
    // Each part rests on the one below: the base ends at 0.18, the shaft at 0.88, the slab at 1.02
    // and the lamp at 1.4, where the roof begins. A changed height moves the offsets of all the
    // parts above it.
    k.Part(Primitive::Box, {0.8f, 0.18f, 0.8f}, kDarkStone, {0.f, 0.09f, 0.f});
    k.Part(Primitive::Cylinder, {0.28f, 0.7f, 0.28f}, kStone, {0.f, 0.53f, 0.f});
    k.Part(Primitive::Box, {0.66f, 0.14f, 0.66f}, kStone, {0.f, 0.95f, 0.f});
    k.Part(Primitive::Box, {0.44f, 0.38f, 0.44f}, kLamp, {0.f, 1.21f, 0.f});
    k.Part(Primitive::Limb, {0.22f, 0.32f, 0.22f}, kDarkStone, {0.f, 1.56f, 0.f}, kCone);
    k.Part(Primitive::Box, {0.12f, 0.14f, 0.12f}, kDarkStone, {0.f, 1.76f, 0.f});
}

void LanternPost(Kit k) {
    k.Part(Primitive::Box, {0.16f, 2.3f, 0.16f}, kDarkWood, {0.f, 1.15f, 0.f});
    k.Part(Primitive::Box, {0.42f, 0.05f, 0.42f}, kDarkWood, {0.f, 2.27f, 0.f});
    k.Part(Primitive::Box, {0.36f, 0.46f, 0.36f}, kPaper, {0.f, 2.52f, 0.f});
    k.Part(Primitive::Box, {0.5f, 0.07f, 0.5f}, kLacquer, {0.f, 2.78f, 0.f});
}

void Gate(Kit k) {
    for (float x : {-3.1f, 3.1f}) {
        // The posts stand where LocalBlocks has its boxes, at 3.1 either side; move one and the
        // other must follow.
        k.Part(Primitive::Cylinder, {0.46f, 4.2f, 0.46f}, kVermilion, {x, 2.1f, 0.f});
        k.Part(Primitive::Box, {0.6f, 0.35f, 0.6f}, kLacquer, {x, 0.175f, 0.f});
    }
    k.Part(Primitive::Box, {7.f, 0.26f, 0.24f}, kVermilion, {0.f, 3.3f, 0.f});
    k.Part(Primitive::Box, {0.5f, 0.5f, 0.12f}, kLacquer, {0.f, 3.65f, 0.f});
    k.Part(Primitive::Box, {7.4f, 0.24f, 0.4f}, kVermilion, {0.f, 3.98f, 0.f});
    k.Part(Primitive::Box, {8.f, 0.22f, 0.5f}, kLacquer, {0.f, 4.2f, 0.f});
}

void Rocks(Kit k) {
    // The boulders are sunk into the ground, this one by 0.85 - 0.62 = 0.23, so their rounded
    // undersides leave no gap.
    k.Part(Primitive::Rock, {2.2f, 1.7f, 1.8f}, {0.44f, 0.44f, 0.45f}, {0.f, 0.62f, 0.f});
    k.Part(Primitive::Rock, {1.3f, 1.1f, 1.1f}, {0.5f, 0.49f, 0.47f}, {1.1f, 0.4f, 0.5f});
    k.Part(Primitive::Rock, {1.f, 0.8f, 0.9f}, {0.38f, 0.39f, 0.4f}, {-1.f, 0.28f, 0.6f});
}

void Bamboo(Kit k) {
    // Stalks leaning a little out of the clump, their leaves bunched at the top.
    const struct {
        float x, z, height, lean, turn;
    } stalks[] = {{0.f, 0.f, 4.6f, 3.f, 0.f},
                  {0.35f, 0.2f, 4.1f, 7.f, 60.f},
                  {-0.3f, 0.25f, 3.8f, 8.f, 200.f},
                  {0.15f, -0.35f, 4.3f, 6.f, 130.f},
                  {-0.25f, -0.2f, 3.5f, 9.f, 280.f}};
    for (const auto& st : stalks) {
        SceneObject& stalk = k.o.AddChild("Stalk");
        stalk.localPosition = glm::vec3(st.x, 0.f, st.z) * k.s;
        // The lean is applied first and the turn then swings it round the upright. The other way
        // about, the turn would spin a stalk on its own axis and all of them would lean the same
        // way.
        stalk.localRotation =
            SceneObject::FromEuler(0.f, st.turn, 0.f) * SceneObject::FromEuler(st.lean, 0.f, 0.f);
        Kit{stalk, k.s}.Part(Primitive::Box, {0.09f, st.height, 0.09f}, {0.46f, 0.6f, 0.3f},
                             {0.f, st.height * 0.5f, 0.f});
    }
    k.Part(Primitive::Sphere, {1.6f, 1.4f, 1.5f}, {0.33f, 0.5f, 0.22f}, {0.1f, 3.8f, 0.f});
    k.Part(Primitive::Sphere, {1.1f, 1.f, 1.2f}, {0.38f, 0.56f, 0.25f}, {-0.3f, 3.2f, 0.3f});
}

}  // namespace

std::vector<PropBlock> Blocks(const Prop& prop) {
    // Does by hand what the object's transform does for the colliders in AddProps: scale, turn,
    // then move. A gate at (10, 5) turned by 90 degrees has its post boxes at x 10 and z 1.9 and
    // 8.1. The size is not turned, since the yaw goes along with it.
    const glm::quat turn = SceneObject::FromEuler(0.f, prop.yawDeg, 0.f);
    std::vector<PropBlock> out;
    for (const LocalBlock& b : LocalBlocks(prop.kind))
        out.push_back({glm::vec3(prop.at.x, 0.f, prop.at.y) + turn * (b.center * prop.scale),
                       b.size * prop.scale, prop.yawDeg});
    return out;
}

void AddProps(SceneObject& parent, std::span<const Prop> props) {
    // Indexed by the value of the kind, so the names keep the order of PropKind. A new kind needs
    // a name here, a case below and its boxes in LocalBlocks.
    static constexpr const char* kNames[] = {"Tree", "Pine",  "StoneLantern", "LanternPost",
                                             "Gate", "Rocks", "Bamboo"};
    for (const Prop& p : props) {
        SceneObject& o = parent.AddChild(kNames[static_cast<int>(p.kind)]);
        o.layer = layers::kEnvironment;
        o.localPosition = {p.at.x, 0.f, p.at.y};
        o.localRotation = SceneObject::FromEuler(0.f, p.yawDeg, 0.f);
        const Kit k{o, p.scale};
        switch (p.kind) {
            case PropKind::Tree:
                Tree(k);
                break;
            case PropKind::Pine:
                Pine(k);
                break;
            case PropKind::StoneLantern:
                StoneLantern(k);
                break;
            case PropKind::LanternPost:
                LanternPost(k);
                break;
            case PropKind::Gate:
                Gate(k);
                break;
            case PropKind::Rocks:
                Rocks(k);
                break;
            case PropKind::Bamboo:
                Bamboo(k);
                break;
        }
        for (const LocalBlock& b : LocalBlocks(p.kind)) {
            // Left in the prop's own axes, for the object's yaw turns the volume with it; a gate
            // gets two volumes on its one object.
            auto& volume = o.Add<engine::BoxVolume>();
            volume.center = b.center * p.scale;
            volume.size = b.size * p.scale;
        }
    }
}

void AddPropBlocks(engine::NavGeometry& geometry, std::span<const Prop> props) {
    for (const Prop& p : props)
        for (const PropBlock& b : Blocks(p)) geometry.AddBox(b.center, b.size, b.yawDeg);
}

void DressAsRocks(SceneObject& block, glm::vec3 size) {
    // Three boulders leaning together, each showing, rather than one blob.
    Kit k{block};
    const float floor = -size.y * 0.5f;
    k.Part(Primitive::Rock, size * glm::vec3(0.8f, 0.95f, 0.75f), {0.42f, 0.42f, 0.44f},
           {-size.x * 0.12f, floor + size.y * 0.42f, size.z * 0.05f});
    k.Part(Primitive::Rock, size * glm::vec3(0.6f, 0.6f, 0.55f), {0.5f, 0.49f, 0.47f},
           {size.x * 0.3f, floor + size.y * 0.26f, size.z * 0.25f});
    k.Part(Primitive::Rock, size * glm::vec3(0.5f, 0.4f, 0.5f), {0.35f, 0.36f, 0.38f},
           {size.x * 0.22f, floor + size.y * 0.16f, -size.z * 0.32f});
}

void DressAsShrine(SceneObject& block, glm::vec3 size) {
    Kit k{block};
    const float floor = -size.y * 0.5f;
    // A box 3 high gives walls of 2.1 on a base of 0.3, from -1.2 to 0.9, and the fixed heights of
    // the roof bring the top to 1.54, just over the box's 1.5.
    const float body = size.y * 0.7f;
    k.Part(Primitive::Box, {size.x + 0.4f, 0.3f, size.z + 0.4f}, kDarkStone,
           {0.f, floor + 0.15f, 0.f});
    k.Part(Primitive::Box, {size.x * 0.8f, body, size.z * 0.7f}, kVermilion,
           {0.f, floor + 0.3f + body * 0.5f, 0.f});
    // Its lit offering face turned to the way in, from the south.
    k.Part(Primitive::Box, {size.x * 0.3f, body * 0.6f, 0.05f}, kLamp,
           {0.f, floor + 0.3f + body * 0.4f, -size.z * 0.36f});
    const float eaves = floor + 0.3f + body + 0.12f;
    k.Part(Primitive::Box, {size.x + 0.5f, 0.24f, size.z + 0.3f}, kTile, {0.f, eaves, 0.f});
    k.Part(Primitive::Box, {size.x * 0.7f, 0.28f, size.z * 0.45f}, kTile,
           {0.f, eaves + 0.26f, 0.f});
    k.Part(Primitive::Box, {size.x * 0.8f, 0.12f, 0.18f}, kLacquer, {0.f, eaves + 0.46f, 0.f});
}

void DressAsPillar(SceneObject& block, glm::vec3 size, glm::vec3 stone) {
    Kit k{block};
    const float h = size.y * 0.5f;
    k.Part(Primitive::Box, {size.x, 0.35f, size.z}, stone * 0.8f, {0.f, -h + 0.175f, 0.f});
    // The foot takes 0.35 and the cap 0.25, so the shaft is 0.6 shorter than the pillar and
    // centred 0.05 up, halfway between them. The pillar has to be higher than 0.6.
    k.Part(Primitive::Box, {size.x * 0.86f, size.y - 0.6f, size.z * 0.86f}, stone,
           {0.f, 0.05f, 0.f});
    k.Part(Primitive::Box, {size.x * 1.06f, 0.25f, size.z * 1.06f}, stone * 0.8f,
           {0.f, h - 0.125f, 0.f});
}

void DressAsCrates(SceneObject& block, glm::vec3 size) {
    Kit k{block};
    const glm::vec3 wood{0.6f, 0.45f, 0.25f};
    const glm::vec3 crate{size.x, size.y, size.z * 0.48f};
    for (float side : {-1.f, 1.f}) {
        const glm::vec3 at{0.f, 0.f, side * size.z * 0.26f};
        k.Part(Primitive::Box, crate, wood * (side < 0 ? 1.f : 0.9f), at);
        k.Part(Primitive::Box, crate + glm::vec3(0.04f, -size.y * 0.85f, 0.04f), kDarkWood, at);
    }
    k.Part(Primitive::Box, glm::vec3(size.x * 0.55f), wood * 1.1f,
           {0.f, size.y * 0.5f + size.x * 0.275f, size.z * 0.2f});
}

void DressAsWall(SceneObject& block, glm::vec3 size, glm::vec3 stone) {
    Kit k{block};
    const float h = size.y * 0.5f;
    k.Part(Primitive::Box, size, stone, {0.f, 0.f, 0.f});
    // Subtracting size.y leaves a fixed height of 0.45 whatever the wall's own; the coping below
    // does the same with 0.22 and sits on top of the wall, overhanging by 0.175.
    k.Part(Primitive::Box, size + glm::vec3(0.1f, -size.y + 0.45f, 0.1f), stone * 0.75f,
           {0.f, -h + 0.225f, 0.f});
    k.Part(Primitive::Box, size + glm::vec3(0.35f, -size.y + 0.22f, 0.35f), kTile,
           {0.f, h + 0.11f, 0.f});
}

void DressAsIronDoor(SceneObject& door, glm::vec3 slab) {
    Kit k{door};
    constexpr glm::vec3 kIron{0.26f, 0.27f, 0.3f}, kStrap{0.15f, 0.15f, 0.17f};
    k.Part(Primitive::Box, slab, kIron, {0.f, 0.f, 0.f});
    const float proud = slab.x + 0.08f;  // straps and frame stand out of both faces
    const float halfWide = slab.z * 0.5f, halfHigh = slab.y * 0.5f;
    for (float z : {-halfWide + 0.08f, halfWide - 0.08f})
        k.Part(Primitive::Box, {proud, slab.y, 0.16f}, kStrap, {0.f, 0.f, z});
    for (float y : {-halfHigh + 0.35f, 0.f, halfHigh - 0.35f}) {
        k.Part(Primitive::Box, {proud, 0.2f, slab.z}, kStrap, {0.f, y, 0.f});
        for (int i = 0; i < 5; ++i) {  // rivets along each strap, on both faces
            // Spreads five rivets evenly between points 0.4 in from either edge: on a slab 4 wide,
            // at -1.6, -0.8, 0, 0.8 and 1.6.
            const float z = -halfWide + 0.4f + float(i) * (slab.z - 0.8f) / 4.f;
            for (float face : {-1.f, 1.f})
                k.Part(Primitive::Sphere, glm::vec3(0.09f), kStrap * 0.8f,
                       {face * proud * 0.5f, y, z});
        }
    }
    for (float face : {-1.f, 1.f}) {
        SceneObject& pull = door.AddChild("Pull");
        pull.layer = door.layer;
        pull.localPosition = {face * (proud * 0.5f + 0.03f), -0.45f, 0.f};
        // Turns the ring's thin axis from y onto x, so it hangs flat against the face of the door.
        pull.localRotation = SceneObject::FromEuler(0.f, 0.f, 90.f);
        Kit{pull}.Part(Primitive::Ring, {0.36f, 0.05f, 0.36f}, {0.5f, 0.42f, 0.3f},
                       {0.f, 0.f, 0.f});
        k.Part(Primitive::Sphere, glm::vec3(0.12f), kStrap, {face * proud * 0.5f, -0.3f, 0.f});
    }
}

void DressAsTurret(SceneObject& turret, float height) {
    Kit k{turret};
    constexpr glm::vec3 kIron{0.22f, 0.2f, 0.21f}, kBrass{0.6f, 0.48f, 0.26f};
    const float foot = -height;
    k.Part(Primitive::Box, {1.f, 0.22f, 1.f}, kDarkStone, {0.f, foot + 0.11f, 0.f});
    // With a height of 1 the drum runs from -0.78 to -0.23 and ends inside the head, whose
    // underside is at -0.26. The height must be over 0.45 for the drum to have any.
    k.Part(Primitive::Cylinder, {0.72f, height - 0.45f, 0.72f}, kIron,
           {0.f, foot + 0.22f + (height - 0.45f) * 0.5f, 0.f});
    for (float y : {foot + 0.3f, -0.3f})
        k.Part(Primitive::Cylinder, {0.76f, 0.06f, 0.76f}, kBrass, {0.f, y, 0.f});
    k.Part(Primitive::Sphere, {0.64f, 0.52f, 0.64f}, kIron * 1.2f, {0.f, 0.f, 0.f});
    SceneObject& barrel = turret.AddChild("Barrel");
    barrel.layer = turret.layer;
    barrel.localRotation = SceneObject::FromEuler(90.f, 0.f, 0.f);  // along its forward axis
    Kit b{barrel};
    // In the turned object y points out along the barrel, so these offsets are distances from the
    // turret's origin; the muzzle ring at 0.78 sits on the tube's end at 0.795.
    b.Part(Primitive::Cylinder, {0.17f, 0.75f, 0.17f}, kIron, {0.f, 0.42f, 0.f});
    b.Part(Primitive::Ring, {0.25f, 0.09f, 0.25f}, kBrass, {0.f, 0.78f, 0.f});
    b.Part(Primitive::Ring, {0.24f, 0.07f, 0.24f}, kBrass, {0.f, 0.22f, 0.f});
}

}  // namespace content
