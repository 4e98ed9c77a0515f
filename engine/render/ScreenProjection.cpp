/*
 * Takes a world point through the camera's view and projection, then the perspective divide, to
 * screen units.
 */
#include "engine/render/ScreenProjection.h"

#include <glm/mat4x4.hpp>

#include "engine/render/Camera.h"

namespace engine {

std::optional<glm::vec2> ProjectToScreen(const Camera& camera, glm::vec3 world, glm::vec2 screen) {
    if (screen.x <= 0.f || screen.y <= 0.f) return std::nullopt;
    const glm::vec4 clip =
        camera.ProjectionMatrix(screen.x / screen.y) * camera.ViewMatrix() * glm::vec4(world, 1.f);
    if (clip.w <= 1e-4f) return std::nullopt;  // at or behind the eye
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to 0..screen: 0.5 across a width of 800 lands at 600.
    return (ndc * 0.5f + 0.5f) * screen;
}

}  // namespace engine
