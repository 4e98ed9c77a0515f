/*
 * Tests two components frame by frame: the player that runs a single clip without a controller,
 * and the trail a weapon leaves. Each fixture builds a one-object scene and keeps pointers to the
 * components, which the tests then drive directly. The player is judged by the events its receiver
 * records, the trail by the segments it holds.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/WeaponTrail.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using anim_test::Receiver;

namespace {

// An eighth of a second is exact in binary, so eight frames make up the one-second clip without
// rounding.
constexpr float kStep = 0.125f;

AnimationClip DoorClip(bool loop) {
    AnimationClip clip;
    clip.name = "Open";
    clip.length = 1.f;
    clip.loop = loop;
    clip.events = {{0.f, "Ping", {}}, {0.5f, "Hit", true}};
    return clip;
}

class AnimationPlayerTest : public testing_support::SceneFixture {
  protected:
    AnimationPlayer* player = nullptr;
    Receiver* receiver = nullptr;

    void Start(bool loop, bool automatic) {
        // Copies the two flags into the builder, so it does not depend on the parameters of this
        // call.
        Load([=, this](Scene& s) {
            SceneObject& door = s.CreateObject("Door");
            player = &door.Add<AnimationPlayer>();
            player->clip = DoorClip(loop);
            player->playAutomatically = automatic;
            receiver = &door.Add<Receiver>();
        });
    }
    void Steps(int n) { Frames(n, kStep); }
};

TEST_F(AnimationPlayerTest, PlaysOnceWhenAskedAndStopsAtTheEnd) {
    Start(false, false);
    Steps(4);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(receiver->calls.empty());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    // Seven frames reach 0.875 s, still inside the clip; the eighth reaches 1.0 and ends it.
    Steps(7);
    EXPECT_TRUE(player->IsPlaying());
    Steps(1);
    EXPECT_FALSE(player->IsPlaying());
    Steps(10);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Hit:true"}));
    player->Play();  // plays again from the start
    Steps(8);
    EXPECT_EQ(receiver->calls.size(), 4u);
}

TEST_F(AnimationPlayerTest, StopEndsALoopingClipAndAutomaticPlayStartsIt) {
    Start(true, true);
    EXPECT_TRUE(player->IsPlaying());
    Steps(20);  // 2.5 s: three passes begun, two reached their Hit
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Hit:true", "Ping", "Hit:true",
                                                         "Ping", "Hit:true"}));
    player->Stop();
    Steps(20);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(receiver->calls.size(), 6u);
}

class WeaponTrailTest : public testing_support::SceneFixture {
  protected:
    WeaponTrail* trail = nullptr;
    SceneObject* sword = nullptr;

    void Start() {
        Load([this](Scene& s) {
            sword = &s.CreateObject("Sword");
            trail = &sword->Add<WeaponTrail>();
            trail->length = 2.f;
            trail->maxSegments = 4;
            // A lifetime of 0 turns ageing off, leaving maxSegments as the one limit.
            trail->lifetime = 0.f;
        });
    }
    void MoveAndStep(float x) {
        sword->SetPosition({x, 1, 0});
        runtime.Step(kStep);
    }
};

TEST_F(WeaponTrailTest, RecordsBaseAndTipWhileEmittingKeepingTheNewest) {
    Start();
    sword->SetRotation(SceneObject::FromEuler(0, 0, -90));  // up now points along +x
    MoveAndStep(0);
    EXPECT_TRUE(trail->Segments().empty());
    trail->emitting = true;
    for (int i = 1; i <= 6; ++i) MoveAndStep(static_cast<float>(i));
    // Six slices were recorded at x = 1 to 6; the cap of four drops the oldest two, so the first
    // one left is at 3.
    ASSERT_EQ(trail->Segments().size(), 4u);
    EXPECT_FLOAT_EQ(trail->Segments().front().base.x, 3.f);
    const TrailSegment& last = trail->Segments().back();
    EXPECT_FLOAT_EQ(last.base.x, 6.f);
    // The base is at 6 and the length of 2 runs along the sword's up, which points to +x.
    EXPECT_NEAR(last.tip.x, 8.f, 1e-5);
    EXPECT_NEAR(last.tip.y, 1.f, 1e-5);

    trail->emitting = false;
    MoveAndStep(7);
    EXPECT_FLOAT_EQ(trail->Segments().back().base.x, 6.f);
}

TEST_F(WeaponTrailTest, OldSlicesAgeOutAndPauseRecordsNothing) {
    Start();
    trail->lifetime = 0.3f;
    trail->maxSegments = 100;
    trail->emitting = true;
    for (int i = 0; i < 8; ++i) MoveAndStep(static_cast<float>(i));
    // Slices older than 0.3 s are gone: those of the last three frames remain.
    EXPECT_EQ(trail->Segments().size(), 3u);
    // With time stopped, slices neither age nor get added, so the moves to 100 leave no trace.
    runtime.SetTimeScale(0);
    for (int i = 0; i < 8; ++i) MoveAndStep(100);
    EXPECT_EQ(trail->Segments().size(), 3u);
    EXPECT_FLOAT_EQ(trail->Segments().back().base.x, 7.f);
    trail->emitting = false;
    runtime.SetTimeScale(1);
    // The newest slice is then 0.375 s old, past the 0.3 s limit; after two frames it would still
    // be there at 0.25 s.
    for (int i = 0; i < 3; ++i) MoveAndStep(0);
    EXPECT_TRUE(trail->Segments().empty());
}

}  // namespace
