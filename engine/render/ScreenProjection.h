#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class Camera;

// Where a world point shows on a screen `screen` units wide and tall (origin bottom-left,
// y up, the camera's view stretched over it), or nothing when the point lies behind the eye.
// Points outside the view come back outside 0..screen.
std::optional<glm::vec2> ProjectToScreen(const Camera& camera, glm::vec3 world, glm::vec2 screen);

}  // namespace engine
