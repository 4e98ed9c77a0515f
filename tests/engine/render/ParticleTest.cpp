/*
 * Checks how particles are born, move and die by stepping game time and reading the render world's
 * particle list. Each test first calls Build, which loads a scene with one emitter and turns
 * posing on. After that the tests change the emitter's fields directly and switch its object off
 * and on, since activation is what sets off a burst.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/SceneFixture.h"

namespace {

class ParticleTest : public testing_support::SceneFixture {
  protected:
    engine::ParticleEmitter* emitter = nullptr;
    engine::RenderWorld& world() { return runtime.GetService<engine::RenderWorld>(); }

    // Leaves `emitter` pointing at the component inside the loaded scene, so it must run before a
    // test touches that field. Posing is turned on last because particles neither move nor age
    // without it.
    void Build(int burst, float rate) {
        Load([&](engine::Scene& s) {
            engine::SceneObject& o = s.CreateObject("Spark");
            o.localPosition = {0.f, 1.f, 0.f};
            emitter = &o.Add<engine::ParticleEmitter>();
            emitter->burst = burst;
            emitter->rate = rate;
            emitter->lifetime = 0.5f;
        });
        world().SetPosing(true);
    }
};

TEST_F(ParticleTest, ABurstOnEachActivationThatDiesOutWithinItsLifetime) {
    Build(10, 0.f);
    Frames(1);
    ASSERT_EQ(world().Particles().size(), 10u);
    const glm::vec3 start = world().Particles()[0].position;
    Frames(3);
    EXPECT_NE(world().Particles()[0].position, start) << "they fly";
    // Longer than the 0.5 s lifetime set in Build, so even the youngest of the burst is due to be
    // gone.
    Seconds(0.6f);
    EXPECT_TRUE(world().Particles().empty()) << "none outlives its lifetime";

    // A pooled effect placed again bursts again.
    emitter->Object().SetActive(false);
    emitter->Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(world().Particles().size(), 10u);
}

TEST_F(ParticleTest, AStreamFollowsItsRateAndThePoolHasACeiling) {
    Build(0, 60.f);
    Seconds(0.25f);  // 15 born, none dead yet
    EXPECT_NEAR(float(world().Particles().size()), 15.f, 1.f);

    // Far more than the pool holds, so the count must stop exactly at kMaxParticles, with the
    // stream's particles included.
    emitter->burst = 100000;
    emitter->Object().SetActive(false);
    emitter->Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(world().Particles().size(), engine::RenderWorld::kMaxParticles);

    world().SetPosing(false);
    // Twice the lifetime: with posing on, the whole burst would have died by now.
    Seconds(1.f);
    EXPECT_EQ(world().Particles().size(), engine::RenderWorld::kMaxParticles)
        << "nothing draws: nothing moves or ages";
}

// A whirl: they rise off a circle round the up axis, keeping to it and turning with `swirl`.
TEST_F(ParticleTest, ASwirlTurnsThemRoundTheAxisTheyStartedOnACircleOf) {
    // Neither burst nor rate, so nothing is born until the fields below are set and the object is
    // switched on again.
    Build(0, 0.f);
    emitter->burst = 8;
    emitter->radius = 0.5f;
    emitter->spread = 0.f;
    emitter->gravity = 0.f;
    emitter->speed = 1.f;
    const float swirls[] = {0.f, 3.f, -2.f};
    for (float swirl : swirls) {
        SCOPED_TRACE(swirl);
        emitter->swirl = swirl;
        emitter->Object().SetActive(false);  // burst again with the new settings
        emitter->Object().SetActive(true);
        Frames(1);
        // A copy, not a reference, so the starting positions survive the frames stepped next.
        const std::vector<engine::Particle> start = world().Particles();
        ASSERT_EQ(start.size(), 8u);
        Frames(15);
        const std::vector<engine::Particle>& now = world().Particles();
        ASSERT_EQ(now.size(), 8u);
        for (size_t i = 0; i < now.size(); ++i) {
            const glm::vec2 was{start[i].position.x, start[i].position.z};
            const glm::vec2 is{now[i].position.x, now[i].position.z};
            EXPECT_NEAR(glm::length(was), 0.5f, 1e-4f);
            EXPECT_NEAR(glm::length(is), 0.5f, 1e-4f) << "on the circle still";
            EXPECT_GT(now[i].position.y, start[i].position.y) << "rising";
            // Angle turned, measured the way a positive swirl turns +x towards -z.
            const float turned = std::atan2(was.x * is.y - was.y * is.x, glm::dot(was, is));
            EXPECT_NEAR(-turned, swirl * 15.f * kFrame, 1e-3f);
        }
        // Together with the 15 frames above this has to exceed the 0.5 s lifetime, or leftovers
        // would break the next row's count of 8.
        Seconds(0.3f);  // gone before the next row bursts
    }
}

}  // namespace
