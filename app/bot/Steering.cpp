/*
 * Turns ground directions into headings and unit stick tilts offset by 45°.
 */
#include "app/bot/Steering.h"

#include <cmath>
#include <numbers>

namespace app {
namespace {
constexpr float kStickOffsetDeg = 45.f;
constexpr float kDegPerRad = 180.f / std::numbers::pi_v<float>;
}  // namespace

float HeadingOf(glm::vec2 d) {
    return std::atan2(d.x, d.y) * kDegPerRad;
}

glm::vec2 StickFor(glm::vec2 d) {
    // Without this, atan2(0, 0) gives 0 and the stick would tilt 45°.
    if (d.x == 0.f && d.y == 0.f) return {0.f, 0.f};
    const float stick = (HeadingOf(d) + kStickOffsetDeg) / kDegPerRad;
    return {std::sin(stick), std::cos(stick)};
}

}  // namespace app
