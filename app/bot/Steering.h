#pragma once
#include <glm/vec2.hpp>

namespace app {

// The hero turns to yaw = atan2(stick x, stick y) − 45° (0 = world +z, positive toward +x) on
// every stick move. These give the stick that makes him face, and run, along a direction on
// the ground, given as (world x, world z).
glm::vec2 StickFor(glm::vec2 groundDirection);
// Degrees, 0 along +z, positive toward +x.
float HeadingOf(glm::vec2 groundDirection);

}  // namespace app
