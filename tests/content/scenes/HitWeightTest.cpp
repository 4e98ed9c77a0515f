/*
 * Strikes one enemy of level 1 with a light slash, a heavy slash and a skill, and compares what is
 * drawn (bone poses, flash, camera offset) with what the fight runs on (the hero's position and
 * the game clock). Fight() has to come first, as it fills the pointers the rest uses. The slashes
 * are started straight on SwordTrail, while the skill goes through the animator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "GamePlayFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Rig.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/HitWeight.h"
#include "game/player/SwordTrail.h"

// A blow that lands in a real level: how it shows, and that showing it changes nothing the
// fight goes by.

namespace {

using engine::SceneObject;

// Takes the bones' rotations and leaves their positions out, since a hero held in his pose still
// moves through the level. Two results can be compared exactly, because a held pose is not worked
// out again.
std::vector<glm::quat> Pose(const engine::Rig& rig) {
    std::vector<engine::BonePlacement> placed;
    rig.BonePlacements(placed);
    std::vector<glm::quat> out;
    for (const engine::BonePlacement& b : placed) out.push_back(b.rotation);
    return out;
}

class HitWeightTest : public GamePlayFixture {
  protected:
    SceneObject* hero = nullptr;
    SceneObject* enemy = nullptr;
    engine::Rig* heroRig = nullptr;
    engine::Rig* enemyRig = nullptr;
    SwordTrail* sword = nullptr;

    // Sets the two face to face, 1.8 units apart. It returns void because the ASSERT macros need
    // that.
    void Fight() {
        Play(1);
        runtime.GetService<engine::RenderWorld>().SetPosing(true);
        hero = Hero();
        ASSERT_NE(hero, nullptr);
        enemy = runtime.Find("levelObjects/Level 01")->Child(0);
        heroRig = hero->GetInChildren<engine::Rig>();
        enemyRig = enemy->GetInChildren<engine::Rig>();
        sword = hero->Get<SwordTrail>();
        ASSERT_TRUE(heroRig && enemyRig && sword);
        auto* health = enemy->Get<EnemyHealth>();
        health->enemyHealth = health->realHealth = 1e6f;  // it stands up to every blow here
        hero->SetPosition(enemy->Position() + glm::vec3(0.f, 0.f, -1.8f));
        hero->LookAt(enemy->Position());
        Frames(2);
    }
    // The flash is worked out from the game time handed in, so the current time is passed at each
    // call.
    float EnemyFlash() const { return enemyRig->FlashAmount(runtime.Time().gameTime); }
};

TEST_F(HitWeightTest, AHeavyBlowHoldsBothPosesWhileTheFightRunsOnAndALightOneOnlyFlashes) {
    Fight();
    // A light slash: the body lights up and fades; nobody's pose stops.
    sword->SlashOneWeaponTrailStart(true);
    Frames(1);
    EXPECT_GT(EnemyFlash(), 0.5f);
    EXPECT_EQ(heroRig->HeldFrames(), 0);
    EXPECT_EQ(enemyRig->HeldFrames(), 0);
    sword->SlashOneWeaponTrailEnd(true);
    Seconds(0.5f);
    EXPECT_EQ(EnemyFlash(), 0.f);

    // The heavy third slash, struck on the run so the hero's pose would change every frame.
    hero->SetPosition(enemy->Position() + glm::vec3(0.f, 0.f, -3.3f));
    hero->Get<engine::Animator>()->SetBool("Run", true);
    Seconds(0.3f);
    // Taken right before the blow, in mid-run: these are the poses every held frame must repeat.
    const std::vector<glm::quat> heroPose = Pose(*heroRig), enemyPose = Pose(*enemyRig);
    const engine::Camera* camera = engine::Camera::Main(runtime);
    ASSERT_NE(camera, nullptr);
    sword->SlashThreeWeaponTrailStart(true);
    const double struckAt = runtime.Time().gameTime;
    glm::vec3 heroAt = hero->Position();
    for (int frame = 1; frame <= HitWeight::kHeavyHold; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1);
        EXPECT_EQ(Pose(*heroRig), heroPose) << "the striker's drawn pose stands";
        EXPECT_EQ(Pose(*enemyRig), enemyPose) << "and the struck one's";
        EXPECT_GT(hero->Position().z, heroAt.z) << "while he runs on";
        heroAt = hero->Position();
        // After frame n the clock must be n * kFrame past the blow, so the hold cannot be done by
        // slowing or stopping time.
        EXPECT_NEAR(runtime.Time().gameTime - struckAt, frame * kFrame, 1e-6) << "on the clock";
    }
    EXPECT_GT(EnemyFlash(), 0.f);
    EXPECT_GT(glm::length(camera->DrawnOffset(runtime.Time().gameTime)), 0.01f)
        << "the view is thrown";
    Frames(1);
    EXPECT_NE(Pose(*heroRig), heroPose) << "caught up";
    sword->SlashThreeWeaponTrailEnd(true);
    hero->Get<engine::Animator>()->SetBool("Run", false);

    // A skill's blast holds them too, a frame less.
    hero->SetPosition(enemy->Position() + glm::vec3(0.f, 0.f, -2.f));
    Seconds(0.5f);
    hero->Get<engine::Animator>()->SetBool("Skill1", true);
    int longest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // The frame on which the blast lands is not known beforehand, so the highest count over
        // 120 frames is kept.
        longest = std::max(longest, enemyRig->HeldFrames());
    }
    // The count is read after the frame has run, when one held frame is already used up: a hold of
    // 3 would show 2 at most.
    EXPECT_EQ(longest, HitWeight::kSkillHold - 1) << "counted down from the frame it landed";
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

}  // namespace
