#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

using engine::Camera;
using engine::SceneObject;

namespace {

class CameraTest : public testing_support::SceneFixture {};

TEST_F(CameraTest, MainPrefersALiveCameraTaggedMainCamera) {
    Camera *plain = nullptr, *tagged = nullptr;
    Load([&](engine::Scene& s) {
        plain = &s.CreateObject("Plain").Add<Camera>();
        SceneObject& off = s.CreateObject("Off");
        off.tag = "MainCamera";
        off.Add<Camera>();
        off.SetActive(false);
        SceneObject& main = s.CreateObject("Main");
        main.tag = "MainCamera";
        tagged = &main.Add<Camera>();
    });
    EXPECT_EQ(Camera::Main(runtime), tagged) << "tag wins over scene order; inactive is skipped";

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(runtime), plain) << "no live tagged camera: the first live one";

    plain->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(runtime), nullptr);
}

TEST_F(CameraTest, TaggedCameraInThePersistentSceneWinsOverAnUntaggedActiveOne) {
    Camera* kept = nullptr;
    Load([&](engine::Scene& s) {
        SceneObject& o = s.CreateObject("Kept");
        o.tag = "MainCamera";
        kept = &o.Add<Camera>();
    });
    kept->Object().KeepAcrossLoads();
    Camera* next = nullptr;
    Load([&](engine::Scene& s) { next = &s.CreateObject("Level Camera").Add<Camera>(); }, "Next");
    EXPECT_EQ(Camera::Main(runtime), kept);
    kept->Object().tag.clear();
    EXPECT_EQ(Camera::Main(runtime), next) << "untagged: active scene first";
}

// The world is left-handed: the camera's right must land on the right of the screen and its
// forward in front of it, above its up.
TEST_F(CameraTest, ViewKeepsRightOnTheRightAndForwardInFront) {
    Camera* camera = nullptr;
    Load([&](engine::Scene& s) {
        SceneObject& o = s.CreateObject("Eye");
        o.localPosition = {3.f, 2.f, -4.f};
        o.localRotation = SceneObject::FromEuler(10.f, 35.f, 0.f);
        camera = &o.Add<Camera>();
    });
    const SceneObject& eye = camera->Object();
    const glm::mat4 clip = camera->ProjectionMatrix(16.f / 9.f) * camera->ViewMatrix();
    auto project = [&](glm::vec3 world) {
        const glm::vec4 c = clip * glm::vec4(world, 1.f);
        return glm::vec3(c) / c.w;
    };
    const glm::vec3 ahead = eye.Position() + eye.Forward() * 10.f;
    const glm::vec3 centre = project(ahead);
    EXPECT_NEAR(centre.x, 0.f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.f, 1e-4f);
    EXPECT_GT(centre.z, -1.f);
    EXPECT_LT(centre.z, 1.f);
    EXPECT_GT(project(ahead + eye.Right()).x, 0.05f);
    EXPECT_GT(project(ahead + eye.Up()).y, 0.05f);
    const glm::vec4 behind = clip * glm::vec4(eye.Position() - eye.Forward() * 10.f, 1.f);
    EXPECT_LT(behind.w, 0.f) << "behind the eye is not drawn";
}

}  // namespace
