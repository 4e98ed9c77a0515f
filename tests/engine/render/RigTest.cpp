/*
 * Checks that a rig draws the pose its animator's state calls for. Build parses a controller and a
 * pose set, gives one body an animator and a two-bone rig, and hangs a blade on the arm. The tests
 * then run game time in steps of 1/240 s and read the arm's angle back from the bone placements,
 * through looping, blending into a new state and a hold of the drawn pose. The last test needs no
 * scene: it samples tracks directly and checks the messages for malformed ones.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Rig.h"
#include "tests/support/SceneFixture.h"

using engine::SceneObject;

namespace {

// A looping swing of 1 s and a one-shot lasting 0.5 s; the arm's angle about x tells them apart.
const char* kController = R"({
  "parameters": { "Go": "bool" },
  "clips": { "Swing": { "length": 1.0, "loop": true }, "Strike": { "length": 0.5 } },
  "states": { "Swing": { "clip": "Swing" }, "Strike": { "clip": "Strike" } },
  "default": "Swing",
  "transitions": [ { "from": "Swing", "to": "Strike", "when": "Go" } ]
})";
// Key times are parts of the clip's length. Swing ends on the angle it began with, so the loop
// closes without a jump. Strike has a single key, so its pose is the same throughout.
const char* kPoses = R"({
  "bones": ["hips", "arm"],
  "clips": {
    "Swing": [ { "t": 0, "arm": [0, 0, 0] }, { "t": 0.5, "arm": [80, 0, 0] }, { "t": 1, "arm": [0, 0, 0] } ],
    "Strike": [ { "t": 0, "arm": [-90, 0, 0], "lift": [0, -0.5, 0] } ]
  }
})";

// For a turn about x alone, x is the sine and w the cosine of half the angle: 80 degrees gives
// atan2(sin 40, cos 40) = 40, doubled to 80. Other axes must not be mixed in, and a quaternion of
// opposite sign gives an angle 360 degrees off.
float AngleAboutX(const glm::quat& q) {
    return glm::degrees(2.f * std::atan2(q.x, q.w));
}

class RigTest : public testing_support::SceneFixture {
  protected:
    engine::Animator* animator = nullptr;
    engine::Rig* rig = nullptr;
    SceneObject* blade = nullptr;  // carried on the arm

    // Has to run first in a test that uses the fixture, as the pointers above are null until then.
    void Build() {
        std::string error;
        auto controller =
            engine::AnimationController::Parse(nlohmann::json::parse(kController), "c", error);
        auto poses = engine::PoseSet::Parse(nlohmann::json::parse(kPoses), "p", error);
        ASSERT_TRUE(controller && poses) << error;
        Load([&](engine::Scene& s) {
            SceneObject& body = s.CreateObject("Body");
            animator = &body.Add<engine::Animator>();
            animator->controller = controller;
            auto bones = std::make_shared<engine::RigBody>();
            // The second value is the parent's index, -1 for the root, so the arm hangs on the
            // hips. Its rest turn of 90 degrees about y shows whether a pose is put on top of the
            // rest or replaces it.
            bones->bones = {{"hips", -1, {0.f, 1.f, 0.f}},
                            {"arm", 0, {0.f, 0.f, 0.f}, SceneObject::FromEuler(0.f, 90.f, 0.f)}};
            rig = &body.Add<engine::Rig>();
            rig->body = bones;
            rig->poses = poses;
            rig->blendTime = 0.1f;
            blade = &body.AddChild("Blade");
            // Index 1 is the arm in the bone list above.
            rig->carried.push_back({1, engine::Ref<SceneObject>(blade)});
        });
        // Turned on by hand because bones stay as they are while posing is off, as the end of the
        // first test shows.
        runtime.GetService<engine::RenderWorld>().SetPosing(true);
    }
    std::vector<engine::BonePlacement> Placed() const {
        std::vector<engine::BonePlacement> placed;
        rig->BonePlacements(placed);
        return placed;
    }
    glm::quat ArmRotation() const { return Placed()[1].rotation; }
    float HipsHeight() const { return Placed()[0].position.y; }
    // The arm's pose on top of its rest (the hips never turn here).
    float ArmAngle() const {
        // The drawn rotation is rest times pose, so multiplying by the inverse of the rest from
        // the left leaves the pose.
        return AngleAboutX(glm::inverse(SceneObject::FromEuler(0.f, 90.f, 0.f)) * ArmRotation());
    }
};

TEST_F(RigTest, PoseFollowsTheStatesNormalisedTimeAndWrapsWithTheLoop) {
    Build();
    struct Case {
        float seconds;  // of game time since the start
        float angle;    // eased between keys: half way from 0 to 80 at a quarter of the cycle
    };
    const Case cases[] = {{0.25f, 40.f}, {0.5f, 80.f}, {0.75f, 40.f}, {1.25f, 40.f}, {1.5f, 80.f}};
    float played = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The table gives times since the start, so only the difference from the row before is
        // played.
        Seconds(c.seconds - played, 1.f / 240.f);
        played = c.seconds;
        // Whole loops are taken off both sides: 1.25 s of a 1 s clip is compared as 0.25.
        EXPECT_NEAR(animator->NormalizedTime() - std::floor(animator->NormalizedTime()),
                    c.seconds - std::floor(c.seconds), 1e-3f);
        EXPECT_NEAR(ArmAngle(), c.angle, 1.f);
        // What must be an object (a blade a trail follows) is where its bone is drawn.
        EXPECT_LT(glm::distance(blade->Position(), rig->BoneWorldPosition("arm")), 1e-5f);
        // A dot product of 1 between unit quaternions means the same rotation.
        EXPECT_NEAR(glm::dot(blade->Rotation(), ArmRotation()), 1.f, 1e-5f);
    }
    EXPECT_NEAR(HipsHeight(), 1.f, 1e-5f) << "no lift in this track";

    runtime.GetService<engine::RenderWorld>().SetPosing(false);
    const glm::quat held = ArmRotation();
    Frames(10);
    EXPECT_EQ(ArmRotation(), held) << "posing off: the bones stay as they are";
}

TEST_F(RigTest, ANewStateBlendsFromThePoseShownAndItsLiftMovesTheHips) {
    Build();
    Seconds(0.5f, 1.f / 240.f);  // arm at 80
    animator->SetBool("Go", true);
    // One frame lets the animator see the parameter and change state. The blend of 0.1 s starts
    // from there.
    Frames(1, 1.f / 240.f);
    ASSERT_TRUE(animator->IsInState("Strike"));
    Seconds(0.05f, 1.f / 240.f);  // about half of the blend
    const float mid = ArmAngle();
    // The blend runs from 80 to -90, so these limits keep 10 degrees clear of either end.
    EXPECT_GT(mid, -80.f);
    EXPECT_LT(mid, 70.f) << "neither the old pose nor the new one yet";
    Seconds(0.1f, 1.f / 240.f);
    EXPECT_NEAR(ArmAngle(), -90.f, 1.f);
    // The hips rest at 1 and the key lifts them by -0.5.
    EXPECT_NEAR(HipsHeight(), 0.5f, 1e-4f) << "rest height plus the key's lift";
    // Far past Strike's 0.5 s, and no transition leads out of it.
    Seconds(1.f, 1.f / 240.f);
    EXPECT_NEAR(ArmAngle(), -90.f, 1.f) << "a finished one-shot holds its last pose";
}

TEST_F(RigTest, AHoldKeepsTheDrawnPoseWhileTheClockRunsOnThenCatchesUp) {
    Build();
    Seconds(0.125f, 1.f / 240.f);  // the arm on its way up the swing, 1/240 s a frame
    const float held = ArmAngle();
    const double heldAt = runtime.Time().gameTime;
    const float heldPhase = animator->NormalizedTime();
    rig->Hold(4);

    // A pause in the middle spends none of it: the held frames are the moving ones.
    runtime.SetTimeScale(0.f);
    // Five paused frames are more than the four held, so a hold that counted them would be used up
    // before the clock moved again.
    Frames(5, 1.f / 240.f);
    runtime.SetTimeScale(1.f);
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1, 1.f / 240.f);
        EXPECT_EQ(ArmAngle(), held) << "the drawn pose stands";
        EXPECT_NEAR(runtime.Time().gameTime - heldAt, frame / 240.0, 1e-9) << "time runs on";
        EXPECT_NEAR(animator->NormalizedTime() - heldPhase, frame / 240.f, 1e-4f)
            << "and so does the animator";
    }
    Frames(1, 1.f / 240.f);
    // Five frames on from 0.125 s: the swing's pose at 0.125 + 5/240 s, with nothing skipped.
    const float now = animator->NormalizedTime();
    EXPECT_NEAR(now, 0.125f + 5.f / 240.f, 1e-4f);
    std::vector<glm::quat> unheld;
    glm::vec3 lift;
    // Samples the track directly at the animator's time, without rig or hold. The rotations follow
    // the bone list, so index 1 is the arm, and they lack the rest turn, just as ArmAngle does.
    engine::PoseSet::Sample(*rig->poses->Find("Swing"), now, unheld, lift);
    EXPECT_NEAR(ArmAngle(), AngleAboutX(unheld[1]), 0.01f) << "caught up with the clock";
    // Swing rises from about 12.5 to 16.4 degrees between the two times, so 2 degrees tells a pose
    // that caught up from one still held.
    EXPECT_GT(ArmAngle(), held + 2.f);
    EXPECT_EQ(rig->HeldFrames(), 0);
}

}  // namespace

namespace {

// Both tracks have the same keys, once as a plain list, which is eased, and once as an object that
// turns easing off. A quarter of the way to 80 is 20 at an even pace. The eased value of 12.5 fits
// 3u^2 - 2u^3, which is 0.15625 at u = 0.25.
TEST(PoseSet, AnUneasedTrackKeepsAnEvenPaceBetweenKeys) {
    const char* kTracks = R"({
      "bones": ["leg"],
      "clips": {
        "Eased": [ { "t": 0, "leg": [0, 0, 0] }, { "t": 1, "leg": [80, 0, 0] } ],
        "Even": { "ease": false, "keys": [ { "t": 0, "leg": [0, 0, 0] }, { "t": 1, "leg": [80, 0, 0] } ] }
      }
    })";
    std::string error;
    auto poses = engine::PoseSet::Parse(nlohmann::json::parse(kTracks), "p", error);
    ASSERT_TRUE(poses) << error;
    std::vector<glm::quat> rotations;
    glm::vec3 lift;
    engine::PoseSet::Sample(*poses->Find("Even"), 0.25f, rotations, lift);
    EXPECT_NEAR(AngleAboutX(rotations[0]), 20.f, 0.01f);
    engine::PoseSet::Sample(*poses->Find("Eased"), 0.25f, rotations, lift);
    EXPECT_NEAR(AngleAboutX(rotations[0]), 12.5f, 0.01f) << "slow out of the first key";

    const struct {
        const char* track;
        const char* error;
    } bad[] = {
        {R"({ "ease": "no", "keys": [ { "t": 0 } ] })", "p: clips.C.ease: true or false is needed"},
        {R"({ "ease": false })", "p: clips.C.keys: a list of keys is needed"},
        {R"({ "keys": [ { "t": 0 } ], "loop": true })", "p: clips.C.loop: unknown key"},
        // Numbers no pose means: a slip of the keyboard, or past a float's range.
        {R"([ { "t": 0, "leg": [9223372036854775808, 0, 0] } ])",
         "p: clips.C[0].leg: three angles from -360 to 360 are needed"},
        {R"([ { "t": 0, "leg": [0, -9223372036854775808, 0] } ])",
         "p: clips.C[0].leg: three angles from -360 to 360 are needed"},
        {R"([ { "t": 0, "leg": [0, 0, 1e308] } ])",
         "p: clips.C[0].leg: three angles from -360 to 360 are needed"},
        {R"([ { "t": 0, "lift": [0, 1e6, 0] } ])",
         "p: clips.C[0].lift: three numbers from -10 to 10 are needed"},
    };
    for (const auto& b : bad) {
        // Wraps the track as a clip named C in an otherwise valid set, which is where the
        // "clips.C" in the expected messages comes from.
        const auto data = nlohmann::json::parse(
            std::string(R"({ "bones": ["leg"], "clips": { "C": )") + b.track + "} }");
        // Emptied so that the text compared below was written by this row's parse.
        error.clear();
        EXPECT_FALSE(engine::PoseSet::Parse(data, "p", error)) << b.track;
        EXPECT_EQ(error, b.error);
    }
}

}  // namespace
