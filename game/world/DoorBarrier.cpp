/*
 * Keeps the hero out of a door's slab by position alone: each frame his place is turned into the
 * door's axes, the face he stands at is remembered while he is outside, and an overlap moves him
 * back to that face.
 */
#include "game/world/DoorBarrier.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "game/state/Tags.h"

const engine::ClassInfo& DoorBarrier::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("DoorBarrier").Field("bodyRadius", &DoorBarrier::bodyRadius);
    return info;
}

void DoorBarrier::OnStart() {
    hero_ = Engine().FindByTag(Tags::player);
}

void DoorBarrier::OnFrame() {
    engine::SceneObject* hero = hero_.Get();
    if (!hero) return;
    const engine::SceneObject& door = Object();
    const glm::vec3 local = glm::inverse(door.Rotation()) * (hero->Position() - door.Position());
    // Pushed out across the slab's thin side, back to where he stood before.
    const int thin = halfSize.x < halfSize.z ? 0 : 2;
    // Axes 0 and 2 are x and z, so this picks the other one; height is not tested.
    const int wide = 2 - thin;
    const float reachThin = halfSize[thin] + bodyRadius, reachWide = halfSize[wide] + bodyRadius;
    if (std::abs(local[wide]) >= reachWide || std::abs(local[thin]) >= reachThin) {
        // The side changes only while he is within the slab's width.
        if (std::abs(local[wide]) < reachWide) side_ = local[thin] < 0.f ? -1.f : 1.f;
        return;
    }
    glm::vec3 out = local;
    // With the default sizes reachThin is 0.3 + 0.4 = 0.7, so a hero at 0.5 with side_ at -1 goes
    // to -0.7.
    out[thin] = side_ * reachThin;
    hero->SetPosition(door.Position() + door.Rotation() * out);
}
