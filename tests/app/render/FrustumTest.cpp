#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/Frustum.h"

namespace {

// A camera at the origin looking down -z, 90° wide and high (so the side planes are the
// diagonals |x| = -z and |y| = -z), near 1, far 100; and a light's box 10 m round the origin.
TEST(Frustum, KeepsWhatTouchesAndDropsOnlyWhatLiesWhollyOutside) {
    const glm::mat4 perspective = glm::perspective(glm::radians(90.f), 1.f, 1.f, 100.f);
    const glm::mat4 box = glm::ortho(-10.f, 10.f, -10.f, 10.f, 1.f, 50.f) *
                          glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, -1));
    const float e = 0.01f;
    const struct {
        const char* name;
        const glm::mat4& view;
        glm::vec3 centre;
        float radius;
        bool touches;
    } cases[] = {
        {"ahead", perspective, {0, 0, -10}, 0.5f, true},
        {"behind", perspective, {0, 0, 10}, 0.5f, false},
        {"behind, reaching forward past the near plane", perspective, {0, 0, 1}, 2.f + e, true},
        {"left, just touching", perspective, {-10 - 0.5f * 1.41421f + e, 0, -10}, 0.5f, true},
        {"left, just clear", perspective, {-10 - 0.5f * 1.41421f - e, 0, -10}, 0.5f, false},
        {"above, just clear", perspective, {0, 10 + 0.5f * 1.41421f + e, -10}, 0.5f, false},
        {"beyond the far plane", perspective, {0, 0, -100.5f - e}, 0.5f, false},
        {"inside the far plane", perspective, {0, 0, -100.5f + e}, 0.5f, true},
        {"in the light's box", box, {9, 0, -9}, 0.5f, true},
        {"outside the box's side", box, {10.5f + e, 0, 0}, 0.5f, false},
        {"across the box's side", box, {10.5f - e, 0, 0}, 0.5f, true},
        {"below the box's far end", box, {0, -30.5f - e, 0}, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::Frustum(c.view).Touches(c.centre, c.radius), c.touches);
    }
}

}  // namespace
