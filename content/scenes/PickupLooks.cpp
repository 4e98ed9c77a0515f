/*
 * Builds the visible part of pickups out of renderer primitives. The coin, stone and key hang
 * theirs on a "Look" child made by Turning, whose spin leaves the pickup object and its trigger
 * unturned; Upright adds a part tipped on its edge. The potion stands still, and its measures live
 * in PotionParts, shared by the loose flask and the one made as parts of a body.
 */
#include "content/scenes/PickupLooks.h"

#include "content/scenes/GamePlayParts.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Spin.h"
#include "engine/render/Visual.h"

namespace content {
namespace {

using engine::Primitive;
using engine::SceneObject;
using gameplay::AddVisual;
using gameplay::Opaque;

constexpr glm::vec3 kGold{0.95f, 0.74f, 0.24f};
constexpr glm::vec3 kBrass{0.9f, 0.72f, 0.3f};

// The turning part of a pickup, `height` over its foot.
SceneObject& Turning(SceneObject& pickup, float height, float degreesPerSecond) {
    SceneObject& look = pickup.AddChild("Look");
    look.layer = pickup.layer;
    look.localPosition = {0.f, height, 0.f};
    look.Add<engine::Spin>().degreesPerSecond = degreesPerSecond;
    return look;
}

// A part turned to face along the look's forward axis (a coin's face, a key's bow).
SceneObject& Upright(SceneObject& look, const char* name, glm::vec3 at) {
    SceneObject& part = look.AddChild(name);
    part.layer = look.layer;
    part.localPosition = at;
    // A coin or ring lies flat, thin along its y; a quarter turn about x brings that axis onto z,
    // so the round face looks forward.
    part.localRotation = SceneObject::FromEuler(90.f, 0.f, 0.f);
    return part;
}

}  // namespace

void AddCoinLook(SceneObject& pickup, float diameter) {
    // Hung at 0.5, a coin of 0.6 clears the pickup's foot by 0.2, its radius being 0.3.
    SceneObject& look = Turning(pickup, 0.5f, 120.f);
    AddVisual(Upright(look, "Face", glm::vec3(0.f)), Primitive::Coin,
              {diameter, diameter * 0.16f, diameter}, Opaque(kGold));
}

void AddStoneLook(SceneObject& pickup) {
    SceneObject& look = Turning(pickup, 0.3f, 45.f);
    AddVisual(look, Primitive::Rock, {0.5f, 0.4f, 0.46f}, Opaque({0.52f, 0.57f, 0.68f}));
}

void AddKeyLook(SceneObject& pickup) {
    SceneObject& look = Turning(pickup, 0.6f, 90.f);
    const glm::vec4 brass = Opaque(kBrass);
    // The shaft runs from -0.34 to 0.1 and the bow from 0.08 to 0.34, so they overlap and the key
    // turns about its middle.
    AddVisual(Upright(look, "Bow", {0.f, 0.21f, 0.f}), Primitive::Ring, {0.26f, 0.05f, 0.26f},
              brass);
    AddVisual(look, Primitive::Box, {0.05f, 0.44f, 0.05f}, brass, {0.f, -0.12f, 0.f});
    AddVisual(look, Primitive::Box, {0.1f, 0.035f, 0.065f}, brass, {0.f, 0.065f, 0.f});
    // The bit: two wards off the shaft's end.
    AddVisual(look, Primitive::Box, {0.12f, 0.05f, 0.05f}, brass, {0.07f, -0.31f, 0.f});
    // Both wards start at x 0.01, inside the shaft's half width of 0.025, so no gap shows.
    AddVisual(look, Primitive::Box, {0.08f, 0.04f, 0.05f}, brass, {0.05f, -0.22f, 0.f});
}

std::array<engine::RigPart, 2> PotionParts(glm::vec3 liquid, float height) {
    const float width = height * 0.7f;
    std::array<engine::RigPart, 2> parts;
    parts[0].primitive = Primitive::Bottle;
    parts[0].size = {width, height, width};
    parts[0].color = Opaque(liquid);
    parts[0].offset = {0.f, height * 0.5f, 0.f};
    parts[1].primitive = Primitive::Cylinder;
    parts[1].size = {width * 0.22f, height * 0.14f, width * 0.22f};
    parts[1].color = Opaque({0.5f, 0.36f, 0.22f});
    // The cork spans 0.95 to 1.09 of the height, so its foot is sunk in the bottle's neck.
    parts[1].offset = {0.f, height * 1.02f, 0.f};
    for (engine::RigPart& part : parts) part.outline = false;
    return parts;
}

void AddPotionLook(SceneObject& parent, glm::vec3 at, glm::vec3 liquid, float height) {
    SceneObject& flask = parent.AddChild("Potion");
    flask.layer = parent.layer;
    flask.localPosition = at;
    for (const engine::RigPart& part : PotionParts(liquid, height))
        AddVisual(flask, part.primitive, part.size, part.color, part.offset);
}

}  // namespace content
