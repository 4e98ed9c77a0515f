#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace app {

// The direction the sunlight travels, down and towards -x, -z: every scene is lit and shadowed
// along it.
inline const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.35f, -1.f, -0.45f));

}  // namespace app
