#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "game/player/RunDust.h"
#include "tests/support/SceneFixture.h"

namespace {

class RunDustTest : public testing_support::SceneFixture {
  protected:
    engine::SceneObject* runner = nullptr;
    engine::RenderWorld& world() { return runtime.GetService<engine::RenderWorld>(); }

    void Build() {
        Load([&](engine::Scene& s) {
            runner = &s.CreateObject("Runner");
            auto& dust = runner->AddChild("Dust").Add<engine::ParticleEmitter>();
            dust.burst = 0;
            dust.lifetime = 5.f;  // every puff stays countable to the end
            auto& feet = runner->Add<RunDust>();
            feet.dust = &dust;
            feet.stride = 1.5f;
            feet.runSpeed = 3.5f;
            feet.puff = 4;
        });
        world().SetPosing(true);
    }
    // Moves the runner at `speed` m/s along x for `seconds`.
    void Go(float speed, float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            runner->SetPosition(runner->Position() + glm::vec3(speed * kFrame, 0.f, 0.f));
            Frames(1);
        }
    }
};

TEST_F(RunDustTest, ARunKicksUpAPuffEachStrideAndAWalkOrAStandNone) {
    const struct {
        const char* gait;
        float speed;
        size_t particles;  // after two seconds
    } gaits[] = {
        {"standing", 0.f, 0},
        {"walking", 2.f, 0},
        // 11 m: the first footfall half a stride in, then one every 1.5 m: 7 puffs of 4.
        {"running", 5.5f, 28},
    };
    for (const auto& g : gaits) {
        SCOPED_TRACE(g.gait);
        Build();
        Go(g.speed, 2.f);
        EXPECT_EQ(world().Particles().size(), g.particles);
    }
}

TEST_F(RunDustTest, APausedRunAndAHeadlessOneThrowNothing) {
    Build();
    Go(5.5f, 0.5f);
    const size_t before = world().Particles().size();
    ASSERT_GT(before, 0u);
    runtime.SetTimeScale(0.f);
    Go(5.5f, 1.f);  // the placement jumps 5.5 m while paused (a warp): no run
    EXPECT_EQ(world().Particles().size(), before);
    runtime.SetTimeScale(1.f);

    Frames(1);
    EXPECT_EQ(world().Particles().size(), before) << "nor the first step after it";

    world().SetPosing(false);
    Go(5.5f, 2.f);
    world().SetPosing(true);
    Frames(1);
    EXPECT_EQ(world().Particles().size(), before) << "nothing piled up while nothing drew";
}

}  // namespace
