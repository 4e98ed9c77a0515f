#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Volume.h"

// Runs the per-frame strike query and calls `hit` for every solid volume found, in query
// order. Triggers (pickups, spawn zones, wake-up zones) are never struck. There is no memory
// of earlier frames: a volume inside the sphere is struck again every frame.
// (Removals wait for the end of the frame, so the volumes found outlive the loop.)
// A frame in which game time stands still (pause, level end) strikes nothing: a frozen
// swing must not keep cutting.
template <class Hit>
void ForEachSolidHit(engine::Runtime& runtime, glm::vec3 centre, float radius, uint32_t layers,
                     std::vector<engine::Volume*>& buffer, Hit&& hit) {
    if (runtime.Time().deltaTime <= 0.f) return;
    runtime.GetService<engine::CollisionWorld>().OverlapSphere(centre, radius, layers, buffer);
    for (engine::Volume* volume : buffer)
        if (!volume->isTrigger) hit(*volume);
}
