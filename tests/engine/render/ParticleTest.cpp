#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/SceneFixture.h"

namespace {

class ParticleTest : public testing_support::SceneFixture {
  protected:
    engine::ParticleEmitter* emitter = nullptr;
    engine::RenderWorld& world() { return runtime.GetService<engine::RenderWorld>(); }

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

    emitter->burst = 100000;
    emitter->Object().SetActive(false);
    emitter->Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(world().Particles().size(), engine::RenderWorld::kMaxParticles);

    world().SetPosing(false);
    Seconds(1.f);
    EXPECT_EQ(world().Particles().size(), engine::RenderWorld::kMaxParticles)
        << "nothing draws: nothing moves or ages";
}

}  // namespace
