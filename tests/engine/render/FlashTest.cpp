/*
 * Checks that a flash started on a body reaches the visuals and the rig under it and fades by game
 * time. The amount is asked for with the present game time, so running, pausing and resuming the
 * clock is enough to walk through the fade.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"
#include "tests/support/SceneFixture.h"

namespace {

class FlashTest : public testing_support::SceneFixture {};

// A struck body lights up whole, fades out over its seconds of game time, and a pause holds
// the fade where it is.
TEST_F(FlashTest, ABodyFlashesWholeAndFadesInGameTime) {
    engine::Visual *torso = nullptr, *hand = nullptr, *other = nullptr;
    engine::Rig* rig = nullptr;  // the parts of a body on its bones
    Load([&](engine::Scene& s) {
        engine::SceneObject& body = s.CreateObject("Body");
        torso = &body.Add<engine::Visual>();
        rig = &body.Add<engine::Rig>();
        // The hand is two levels below the body, with a plain object between them, so the flash
        // has to go through the whole subtree.
        hand = &body.AddChild("arm").AddChild("hand").Add<engine::Visual>();
        other = &s.CreateObject("Bystander").Add<engine::Visual>();
    });
    auto now = [&] { return runtime.Time().gameTime; };
    EXPECT_EQ(torso->FlashAmount(now()), 0.f) << "unstruck";

    engine::FlashBody(torso->Object(), 0.2f);
    EXPECT_EQ(torso->FlashAmount(now()), 1.f);
    EXPECT_EQ(hand->FlashAmount(now()), 1.f) << "what hangs under the body lights up with it";
    EXPECT_EQ(rig->FlashAmount(now()), 1.f) << "and so do the parts on its bones";
    EXPECT_EQ(other->FlashAmount(now()), 0.f);

    Seconds(0.05f);
    const float early = hand->FlashAmount(now());
    runtime.SetTimeScale(0.f);
    Frames(20);
    // The values match exactly, as twenty frames at a scale of 0 add no game time.
    EXPECT_EQ(hand->FlashAmount(now()), early) << "paused: the fade stands";
    runtime.SetTimeScale(1.f);
    Seconds(0.05f);
    const float later = hand->FlashAmount(now());
    EXPECT_GT(early, later);
    EXPECT_GT(later, 0.f);
    // Brings the unpaused time to 0.05 + 0.05 + 0.12 = 0.22 s, just past the flash's 0.2 s.
    Seconds(0.12f);
    EXPECT_EQ(hand->FlashAmount(now()), 0.f) << "gone once its time is up";
    EXPECT_EQ(rig->FlashAmount(now()), 0.f);
}

}  // namespace
