/*
 * Checks that pooled effects are shown again instead of being built anew, and that none are
 * carried from one scene into the next. Each scene defines a Spark template whose Lifetime ends it
 * after six frames. Tests spawn sparks through the pool, step time, and count the scene's roots,
 * where a spark that has ended but waits for reuse is still present, only inactive.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/EffectPool.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace {

constexpr float kSparkSeconds = 0.1f;  // six frames

class EffectPoolTest : public testing_support::SceneFixture {
  protected:
    void SetUp() override { LoadArena("Arena"); }
    void LoadArena(const std::string& name) {
        Load(
            [](engine::Scene& s) {
                s.DefineTemplate("Spark", [](engine::SceneObject& root) {
                    root.Add<engine::Lifetime>().seconds = kSparkSeconds;
                });
            },
            name);
    }
    engine::EffectPool& Pool() { return runtime.GetService<engine::EffectPool>(); }
    // Sparks built, and those showing.
    std::pair<int, int> Sparks() const {
        int built = 0, showing = 0;
        for (const auto& root : runtime.ActiveScene()->Roots()) {
            if (root->name != "Spark") continue;
            ++built;
            // The bool adds 1 for a spark that shows and 0 for one that waits.
            showing += root->ActiveInHierarchy();
        }
        return {built, showing};
    }
};

TEST_F(EffectPoolTest, PlayedEffectsArePlacedAgainAndStillEnd) {
    const glm::quat turned = glm::angleAxis(1.f, glm::vec3(0.f, 1.f, 0.f));
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Each frame has its own position, so a reused spark left at its old place would be
        // caught.
        const glm::vec3 at(static_cast<float>(frame), 0.f, 0.f);
        engine::SceneObject* spark = Pool().Spawn("Spark", at, turned);
        ASSERT_NE(spark, nullptr);
        EXPECT_TRUE(spark->ActiveInHierarchy());
        EXPECT_EQ(spark->Position(), at);
        // The dot product of two equal unit quaternions is 1.
        EXPECT_NEAR(glm::dot(spark->Rotation(), turned), 1.f, 1e-6f);
        most = std::max(most, Sparks().second);
        Frames(1);
    }
    // One spawned a frame, each showing for six frames: no more are built than show at once.
    EXPECT_EQ(most, 6);
    const int built = Sparks().first;
    EXPECT_EQ(built, most);
    Seconds(kSparkSeconds * 2);
    EXPECT_EQ(Sparks(), std::make_pair(built, 0)) << "placed again, they end again";

    EXPECT_EQ(Pool().Spawn("", {}, {}), nullptr) << "an effect left unset is not shown";
    // Spawned past the pool, a spark is removed when it ends, as ever.
    runtime.Spawn("Spark", {}, glm::quat(1.f, 0.f, 0.f, 0.f));
    // The extra spark is gone, not just inactive, so the number built is unchanged.
    Seconds(kSparkSeconds * 2);
    EXPECT_EQ(Sparks(), std::make_pair(built, 0));
}

TEST_F(EffectPoolTest, EffectsOfAnUnloadedSceneAreNotReused) {
    Pool().Spawn("Spark", {}, glm::quat(1.f, 0.f, 0.f, 0.f));
    Seconds(kSparkSeconds * 2);
    // The load destroys the first spark, which was waiting in the pool. The next Spawn must build
    // a new one in this scene, giving one built and one showing.
    LoadArena("Next");
    engine::SceneObject* spark =
        Pool().Spawn("Spark", {1.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->ActiveInHierarchy());
    EXPECT_EQ(Sparks(), std::make_pair(1, 1));
}

}  // namespace
