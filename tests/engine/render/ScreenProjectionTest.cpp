#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "tests/support/SceneFixture.h"

namespace {

class ScreenProjection : public testing_support::SceneFixture {};

// A camera at 10 m up, looking down the +z axis: what is ahead lands where the eye sees it.
TEST_F(ScreenProjection, PointsAheadLandOnScreenAndPointsBehindDoNot) {
    engine::Camera* camera = nullptr;
    Load([&](engine::Scene& s) {
        engine::SceneObject& o = s.CreateObject("Camera");
        o.localPosition = {0.f, 10.f, 0.f};
        camera = &o.Add<engine::Camera>();
        camera->fieldOfView = 90.f;
    });
    const glm::vec2 screen{1706.f, 720.f};
    const struct {
        glm::vec3 world;
        glm::vec2 expected;
    } ahead[] = {
        {{0.f, 10.f, 5.f}, {853.f, 360.f}},  // straight ahead: the middle
        {{0.f, 15.f, 5.f}, {853.f, 720.f}},  // 45° up at a 90° field: the top edge
        {{0.f, 5.f, 5.f}, {853.f, 0.f}},     // 45° down: the bottom edge
        {{5.f * 1706.f / 720.f, 10.f, 5.f}, {1706.f, 360.f}},  // the right edge (+x is right)
    };
    for (const auto& p : ahead) {
        const auto at = engine::ProjectToScreen(*camera, p.world, screen);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->x, p.expected.x, 0.5f);
        EXPECT_NEAR(at->y, p.expected.y, 0.5f);
    }
    EXPECT_FALSE(engine::ProjectToScreen(*camera, {0.f, 10.f, -5.f}, screen)) << "behind";
    EXPECT_FALSE(engine::ProjectToScreen(*camera, {0.f, 10.f, 5.f}, {0.f, 0.f}));

    // Turned to face +x, what was to its right is now ahead.
    camera->Object().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    const auto turned = engine::ProjectToScreen(*camera, {5.f, 10.f, 0.f}, screen);
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(turned->x, 853.f, 0.5f);
}

}  // namespace
