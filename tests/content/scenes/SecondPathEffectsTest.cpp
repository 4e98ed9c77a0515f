// What the boss's skills and the spawners' whirlwinds throw into the air, as the world's
// templates make it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "game/enemies/BossSkill.h"
#include "tests/content/scenes/GamePlayFixture.h"

namespace {

class SecondPathEffectsTest : public GamePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.LoadSceneNow("Scene1"));
        world().SetPosing(true);
        Frames(1);
    }
    engine::RenderWorld& world() { return runtime.GetService<engine::RenderWorld>(); }
    // How far the drawn view is thrown from the camera's own place.
    float Shaken() const {
        const engine::Camera* camera = engine::Camera::Main(runtime);
        return camera ? glm::length(camera->DrawnOffset(runtime.Time().gameTime)) : 0.f;
    }

    // Particles within `reach` (on the ground plane) of `at`.
    std::vector<engine::Particle> Near(glm::vec3 at, float reach) {
        std::vector<engine::Particle> out;
        for (const engine::Particle& p : world().Particles())
            if (glm::distance(glm::vec2(p.position.x, p.position.z), glm::vec2(at.x, at.z)) < reach)
                out.push_back(p);
        return out;
    }
};

// The ring runs outwards all round the boss: in each tenth of the circle the embers have
// gone past the ring's own radius, low over the ground. A pause holds the second ring back.
TEST_F(SecondPathEffectsTest, TheRingSpreadsOutwardsAllRoundAndWaitsOutAPause) {
    engine::SceneObject* boss = runtime.FindByTag("Boss");
    ASSERT_NE(boss, nullptr);
    auto* skill = boss->Get<BossSkill>();
    ASSERT_NE(skill, nullptr);
    const glm::vec3 centre = boss->Position();
    const float ring = glm::distance(skill->skill1Point1->Position(), centre);
    ASSERT_TRUE(Near(centre, 20.f).empty());

    skill->Skill1(true);
    Seconds(0.3f);
    EXPECT_GT(Shaken(), 0.005f) << "the ring shakes the view";
    float outward[10] = {}, inward[10] = {};
    for (const engine::Particle& p : Near(centre, 20.f)) {
        const glm::vec2 d{p.position.x - centre.x, p.position.z - centre.z};
        // Sectors centred on the ring's points, a tenth of the circle apart.
        float a = std::atan2(d.x, d.y) + glm::pi<float>() / 10.f;
        if (a < 0.f) a += glm::two_pi<float>();
        const int sector = int(a / glm::two_pi<float>() * 10.f) % 10;
        if (glm::length(d) > ring + 0.8f) outward[sector] += 1.f;
        if (glm::length(d) < ring - 0.8f) inward[sector] += 1.f;
    }
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE(s);
        EXPECT_GT(outward[s], 10.f) << outward[s] << " out, in " << inward[s];
        EXPECT_LT(inward[s] * 4.f, outward[s]) << "the embers run away from the boss";
    }

    const size_t first = Near(centre, 20.f).size();
    runtime.SetTimeScale(0.f);
    Seconds(2.f);
    EXPECT_EQ(Near(centre, 20.f).size(), first) << "paused: no second ring, none burn out";
    runtime.SetTimeScale(1.f);
    Seconds(0.5f);
    EXPECT_TRUE(Near(centre, 20.f).empty()) << "the first burnt out, the second not due yet";
    Seconds(0.3f);
    EXPECT_FALSE(Near(centre, 20.f).empty()) << "the second ring, a second after the first";
}

// The earth blow throws its dust and stones up round the point it lands on.
TEST_F(SecondPathEffectsTest, TheEarthBlowThrowsDustUpWhereItLands) {
    engine::SceneObject* boss = runtime.FindByTag("Boss");
    ASSERT_NE(boss, nullptr);
    auto* skill = boss->Get<BossSkill>();
    ASSERT_NE(skill, nullptr);
    const glm::vec3 at = skill->skill3Point1->Position();
    skill->Skill3(true);
    Seconds(0.2f);
    EXPECT_GT(Shaken(), 0.01f) << "the blow shakes the view";
    EXPECT_LT(Shaken(), BossSkill::kEarthShake * std::sqrt(3.f));
    const std::vector<engine::Particle> cloud = Near(at, 4.f);
    EXPECT_GE(cloud.size(), 50u);
    float top = 0.f;
    for (const engine::Particle& p : cloud) top = std::max(top, p.position.y);
    EXPECT_GT(top, 1.f) << "up in the air, not only skidding";
    Seconds(1.5f);
    EXPECT_TRUE(Near(at, 6.f).empty()) << "settled";
    EXPECT_EQ(Shaken(), 0.f) << "and the view with it";
}

// A whirlwind is a column spinning where the enemy will stand, for as long as it lasts.
TEST_F(SecondPathEffectsTest, AWhirlwindSpinsAColumnOnItsSpotWhileItLasts) {
    engine::SceneObject* hero = runtime.FindByTag("PlayerNinja");
    engine::SceneObject* point = runtime.Find("World/EnemyInstantPoint1");
    ASSERT_TRUE(hero && point);
    const glm::vec3 spot = point->Position();
    if (auto* agent = hero->Get<engine::NavAgent>()) agent->Warp({0.f, 0.f, 8.f});
    hero->SetPosition({0.f, 0.f, 8.f});  // into the spawn zone
    Seconds(0.8f);
    const std::vector<engine::Particle> before = Near(spot, 1.6f);
    ASSERT_GE(before.size(), 60u);
    Frames(1);
    // Each particle that was there a frame ago (known by its lifetime) has turned about the
    // column's axis, all of them the same way round.
    float top = 0.f, turned = 0.f;
    int matched = 0;
    for (const engine::Particle& p : Near(spot, 1.6f)) {
        top = std::max(top, p.position.y);
        for (const engine::Particle& q : before)
            if (q.lifetime == p.lifetime && q.age < p.age) {
                const glm::vec2 was{q.position.x - spot.x, q.position.z - spot.z};
                const glm::vec2 is{p.position.x - spot.x, p.position.z - spot.z};
                turned += std::atan2(was.x * is.y - was.y * is.x, glm::dot(was, is));
                ++matched;
            }
    }
    EXPECT_GT(top, 1.5f) << "a column, not a puddle";
    ASSERT_GT(matched, 40);
    EXPECT_GT(std::abs(turned) / float(matched), 0.05f) << "spinning, radians a frame";
    Seconds(2.f);  // the whirlwind is gone and so is what it blew
    EXPECT_TRUE(Near(spot, 3.f).empty());
}

}  // namespace
