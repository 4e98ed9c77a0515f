#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace app {

// The direction the sunlight travels: down, towards -x and away from the cameras (every one,
// the fight's, the menus' and the character screen's, looks along +z at faces turned to it),
// so what faces the player stands in the sun's full band and its shadow falls beyond it. Every
// scene is lit and shadowed along it.
inline const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.35f, -1.f, 0.6f));

}  // namespace app
