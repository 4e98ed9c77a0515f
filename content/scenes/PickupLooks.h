#pragma once
#include <array>
#include <glm/vec3.hpp>

#include "engine/render/Rig.h"

namespace engine {
class SceneObject;
}  // namespace engine

// What a pickup looks like, hung under its trigger object: each turns slowly over the
// ground (its own child does; the trigger stays as it is), so it reads from any side.
namespace content {

// A coin standing on its edge: a rim, a face and a hole through it.
void AddCoinLook(engine::SceneObject& pickup, float diameter);
// A lump of blue-grey stone.
void AddStoneLook(engine::SceneObject& pickup);
// A brass key: a round bow, a shaft and the bit at its end.
void AddKeyLook(engine::SceneObject& pickup);
// A corked flask of `liquid`, `height` tall, standing at `at` on `parent` (no turning).
void AddPotionLook(engine::SceneObject& parent, glm::vec3 at, glm::vec3 liquid, float height);
// The same flask's bottle and cork as parts of a body, standing on the origin of bone 0.
std::array<engine::RigPart, 2> PotionParts(glm::vec3 liquid, float height);

}  // namespace content
