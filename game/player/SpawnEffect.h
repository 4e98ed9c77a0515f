#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Runtime.h"

// Spawns an effect template; an effect left unset in the scene is simply not shown.
inline void SpawnEffect(engine::Runtime& runtime, const std::string& prefab, const glm::vec3& at,
                        const glm::quat& rotation) {
    if (!prefab.empty()) runtime.Spawn(prefab, at, rotation);
}
