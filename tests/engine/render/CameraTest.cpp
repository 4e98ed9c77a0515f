/*
 * Checks which camera is chosen as the main one, how its matrices map the world to the screen, and
 * how kicks and shakes displace the drawn view. Cameras are made inside Load and kept as raw
 * pointers that belong to their scene, so they are good only until that object or scene goes. The
 * selection tests change priority, enabled state and activity, and ask Camera::Main again after
 * each change. The jolt test compares the game's view with the drawn one as game time runs, stops
 * and runs on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

using engine::Camera;
using engine::SceneObject;

namespace {

class CameraTest : public testing_support::SceneFixture {};

TEST_F(CameraTest, MainIsTheLiveCameraOfHighestPriorityTheEarliestAmongEquals) {
    Camera *first = nullptr, *second = nullptr, *high = nullptr, *off = nullptr;
    Load([&](engine::Scene& s) {
        first = &s.CreateObject("First").Add<Camera>();
        second = &s.CreateObject("Second").Add<Camera>();
        SceneObject& hidden = s.CreateObject("Off");
        off = &hidden.Add<Camera>();
        off->priority = 9;
        hidden.SetActive(false);
        high = &s.CreateObject("High").Add<Camera>();
        // Set after the camera was added, so the choice has to follow the present value of
        // priority rather than the one it had on joining.
        high->priority = 1;
    });
    EXPECT_EQ(Camera::Main(runtime), high) << "priority wins over order; inactive is skipped";

    off->Object().SetActive(true);
    EXPECT_EQ(Camera::Main(runtime), off) << "activated later, still the highest";
    off->SetEnabled(false);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::Main(runtime), first) << "equal priorities: the first to go live";
    first->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(runtime), second);
    second->Object().Remove();
    // A step of zero seconds lets the removal take effect without moving game time. After it the
    // pointer is dead, and Main gives null when no camera is live.
    runtime.Step(0.f);
    EXPECT_EQ(Camera::Main(runtime), nullptr);
}

TEST_F(CameraTest, ACameraKeptAcrossLoadsStaysAndALoadedSceneCanOutrankIt) {
    Camera* kept = nullptr;
    Load([&](engine::Scene& s) { kept = &s.CreateObject("Kept").Add<Camera>(); });
    kept->Object().KeepAcrossLoads();
    Camera* next = nullptr;
    Load([&](engine::Scene& s) { next = &s.CreateObject("Level Camera").Add<Camera>(); }, "Next");
    EXPECT_EQ(Camera::Main(runtime), kept) << "went live first";
    next->priority = 2;
    EXPECT_EQ(Camera::Main(runtime), next);
    // This scene brings no camera, so only the kept one remains. The pointer to the second scene's
    // camera must not be used from here on.
    Load([](engine::Scene& s) { s.CreateObject("Empty"); }, "Third");
    EXPECT_EQ(Camera::Main(runtime), kept) << "the unloaded scene's camera signed out";
}

// The world is left-handed: the camera's right must land on the right of the screen and its
// forward in front of it, above its up.
TEST_F(CameraTest, ViewKeepsRightOnTheRightAndForwardInFront) {
    Camera* camera = nullptr;
    Load([&](engine::Scene& s) {
        SceneObject& o = s.CreateObject("Eye");
        // Off the origin and turned about two axes, so that a wrong sign or a swapped order in the
        // view matrix can't cancel out.
        o.localPosition = {3.f, 2.f, -4.f};
        o.localRotation = SceneObject::FromEuler(10.f, 35.f, 0.f);
        camera = &o.Add<Camera>();
    });
    const SceneObject& eye = camera->Object();
    // Vectors are columns, so the view is applied first and the projection second.
    const glm::mat4 clip = camera->ProjectionMatrix(16.f / 9.f) * camera->ViewMatrix();
    auto project = [&](glm::vec3 world) {
        const glm::vec4 c = clip * glm::vec4(world, 1.f);
        // Dividing by w gives screen coordinates from -1 to 1, with the middle of the screen at 0.
        return glm::vec3(c) / c.w;
    };
    const glm::vec3 ahead = eye.Position() + eye.Forward() * 10.f;
    const glm::vec3 centre = project(ahead);
    EXPECT_NEAR(centre.x, 0.f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.f, 1e-4f);
    EXPECT_GT(centre.z, -1.f);
    EXPECT_LT(centre.z, 1.f);
    // One unit to the right, 10 units away, must land at a positive x. A mirrored view would make
    // it negative.
    EXPECT_GT(project(ahead + eye.Right()).x, 0.05f);
    EXPECT_GT(project(ahead + eye.Up()).y, 0.05f);
    // Left undivided on purpose: dividing by a negative w would bring a point behind the eye back
    // to the middle of the screen.
    const glm::vec4 behind = clip * glm::vec4(eye.Position() - eye.Forward() * 10.f, 1.f);
    EXPECT_LT(behind.w, 0.f) << "behind the eye is not drawn";
}

// A kick or a shake moves the drawn eye only; it plays out in game time, so a pause holds it
// where it is, and it ends back on the camera's own view.
TEST_F(CameraTest, KicksAndShakesMoveTheDrawnViewOnlyAndStandStillWhilePaused) {
    Camera* camera = nullptr;
    Load([&](engine::Scene& s) {
        SceneObject& o = s.CreateObject("Eye");
        o.localPosition = {1.f, 4.f, -6.f};
        camera = &o.Add<Camera>();
    });
    const SceneObject& eye = camera->Object();
    const glm::vec3 place = eye.Position();
    const glm::mat4 gameView = camera->ViewMatrix();
    // The inverse of a view matrix places the eye in the world, and its fourth column is the eye's
    // position.
    auto drawnEye = [&] {
        return glm::vec3(glm::inverse(camera->DrawnViewMatrix(runtime.Time().gameTime))[3]);
    };
    const struct {
        const char* what;
        std::function<void()> start;
        float seconds;
        float reach;  // the farthest it may throw the eye along any axis
    } jolts[] = {
        {"kick",
         [&] {
             camera->Kick({0.08f, -0.03f, 0.f}, 0.2f);
         },
         0.2f, 0.08f},
        {"shake", [&] { camera->Shake(0.1f, 0.5f); }, 0.5f, 0.1f},
    };
    for (const auto& j : jolts) {
        SCOPED_TRACE(j.what);
        j.start();
        Frames(2);
        const glm::vec3 thrown = drawnEye();
        EXPECT_GT(glm::distance(thrown, place), 0.005f) << "the drawn eye moves";
        // A reach on each of three axes allows a length of reach * sqrt(3): 0.08 gives about 0.139
        // for the kick. The small extra is for rounding.
        EXPECT_LE(glm::length(camera->DrawnOffset(runtime.Time().gameTime)),
                  j.reach * std::sqrt(3.f) + 1e-5f);
        EXPECT_EQ(eye.Position(), place) << "the camera itself does not";
        EXPECT_EQ(camera->ViewMatrix(), gameView) << "nor what the game projects with";

        runtime.SetTimeScale(0.f);
        Frames(30);
        // Exact equality holds because the offset is worked out from game time, which doesn't move
        // at a scale of 0.
        EXPECT_EQ(drawnEye(), thrown) << "nothing moves while paused";
        runtime.SetTimeScale(1.f);
        // Runs the jolt's whole length on top of the frames already played, so it is surely over,
        // and the next row starts from rest.
        Seconds(j.seconds);
        EXPECT_NEAR(glm::distance(drawnEye(), place), 0.f, 1e-5f) << "over, back on its own view";
    }
}

}  // namespace
