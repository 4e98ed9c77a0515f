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

// A sphere's shadow falls down the sun from it as far as the floor: it may darken what a
// frustum sees when the sphere or any of that path touches the frustum. The same camera, and a
// sun straight down, or slanting towards the view (-z) or away from it.
TEST(Frustum, ASphereOutOfSightMayStillCastItsShadowIntoSight) {
    const glm::mat4 perspective = glm::perspective(glm::radians(90.f), 1.f, 1.f, 100.f);
    const glm::vec3 down{0, -1, 0}, toward = glm::normalize(glm::vec3(0, -1, -1)),
                                    away = glm::normalize(glm::vec3(0, -1, 1));
    const struct {
        const char* name;
        glm::vec3 centre, sun;
        float floor;
        bool falls;
    } cases[] = {
        {"in sight", {0, 0, -10}, down, -5.f, true},
        {"above the view, its shadow down into it", {0, 30, -20}, down, -5.f, true},
        {"above the view, the floor stops its shadow short", {0, 30, -20}, down, 25.f, false},
        {"behind, the sun slanting away from the view", {0, 5, 10}, away, -5.f, false},
        {"behind, a high one's shadow slanting into view", {0, 40, 12}, toward, -5.f, true},
        {"under the floor: no shadow to cast", {0, -30, -20}, down, -5.f, false},
        {"beside the view, straight down beside it", {-40, 0, -10}, down, -5.f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::Frustum(perspective).TouchesShadowOf(c.centre, 0.5f, c.sun, c.floor),
                  c.falls);
    }
}

}  // namespace
