#include <glm/geometric.hpp>

#include "tests/game/enemies/EnemyFixture.h"

namespace {

class EnemyStrikeTest : public EnemyFixture {
  protected:
    EnemyParts e;
    int sparks = 0;
};

// An enemy without behaviour, so only the window events decide when its volumes strike.
TEST_F(EnemyStrikeTest, OpenWindowStrikesEverySolidHeroVolumeEveryFrame) {
    struct Case {
        const char* name;
        int extraSolids;   // more solid volumes on the hero
        bool heroTrigger;  // a trigger volume on the hero as well
        bool bystander;    // a solid body of another object on the hero's layer
        bool otherLayer;   // a solid body on a layer the mask leaves out
        int crowd;         // more enemies standing inside the strike sphere
        float heroAhead;   // how far ahead of the enemy the hero stands
        float damageCount;
        float expectedPerFrame;
    };
    // The sphere: 1 m ahead of the enemy at chest height, radius 1; the hero's body 0.4.
    const Case cases[] = {
        {"one body", 0, false, false, false, 0, 1.2f, -2.f, -2.f},
        {"two bodies double it", 1, false, false, false, 0, 1.2f, -2.f, -4.f},
        {"triggers never count", 0, true, false, false, 0, 1.2f, -2.f, -2.f},
        {"the mask alone decides: a bystander hurts the hero", 0, false, true, false, 0, 1.2f, -2.f,
         -4.f},
        {"other layers are left out", 0, false, false, true, 0, 1.2f, -2.f, -2.f},
        {"a positive amount heals", 0, false, false, false, 0, 1.2f, 1.5f, 1.5f},
        {"the crowd in the sphere is not the hero", 0, false, false, false, 3, 1.2f, -2.f, -2.f},
        {"just touching counts", 0, false, false, false, 0, 2.39f, -2.f, -2.f},
        {"beside the hero but not touching", 0, false, false, false, 3, 2.45f, -2.f, 0.f},
    };
    constexpr int kWindowFrames = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sceneName = c.name;
        Load(
            [&](engine::Scene& s) {
                BuildWorld(s, {0.f, 0.f, c.heroAhead});
                for (int i = 0; i < c.extraSolids; ++i) {
                    auto& v = hero->Add<engine::SphereVolume>();
                    v.center = {0.f, 1.f, 0.f};
                }
                if (c.heroTrigger) {
                    auto& v = hero->Add<engine::SphereVolume>();
                    v.center = {0.f, 1.f, 0.f};
                    v.isTrigger = true;
                }
                if (c.bystander || c.otherLayer) {
                    engine::SceneObject& other = s.CreateObject("Crate");
                    other.layer = c.bystander ? kHeroLayer : kHeroLayer + 1;
                    other.localPosition = {0.2f, 1.f, 1.f};
                    other.Add<engine::BoxVolume>().size = {0.3f, 0.3f, 0.3f};
                }
                e = BuildEnemy(s.CreateObject("Enemy"), {}, false);
                e.strikeOne->damageCount = c.damageCount;
                for (int i = 0; i < c.crowd; ++i) {
                    const float side = static_cast<float>(i - 1) * 0.6f;
                    BuildEnemy(s.CreateObject("Crowd"), {}, false).object->localPosition = {
                        side, 0.f, 1.f};
                }
            },
            sceneName);
        Frames(3);
        EXPECT_EQ(heroHealth->realHealth, 100.f) << "closed windows strike nothing";

        e.events->EnemyAttackOneStart();
        Frames(kWindowFrames);
        e.events->EnemyAttackOneEnd();
        Frames(5);
        EXPECT_FLOAT_EQ(heroHealth->realHealth, 100.f + c.expectedPerFrame * kWindowFrames);
        EXPECT_EQ(e.strikeOne->collided, c.expectedPerFrame != 0.f);
    }
}

// The strike finds the hero where he stands in the frame it runs: stepping into the sphere,
// he is struck from the next frame on; stepping out, he is left alone from the next frame.
TEST_F(EnemyStrikeTest, TheStrikeFollowsTheHeroInAndOutOfTheSphere) {
    Load([this](engine::Scene& s) {
        BuildWorld(s, {0.f, 0.f, 4.f});
        e = BuildEnemy(s.CreateObject("Enemy"), {}, false);
    });
    e.events->EnemyAttackOneStart();
    const struct {
        float heroAhead;
        float expectedLoss;
    } steps[] = {{4.f, 0.f}, {1.2f, 1.f}, {1.2f, 1.f}, {-3.f, 0.f}, {2.f, 1.f}, {9.f, 0.f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.heroAhead);
        hero->localPosition = {0.f, 0.f, step.heroAhead};
        const float before = heroHealth->realHealth;
        Frames(1);
        EXPECT_FLOAT_EQ(before - heroHealth->realHealth, step.expectedLoss);
    }
}

// Through the strike clip's own events: the window stays open from 0.2 s to 0.5 s of the clip
// and the hero loses damageCount in each frame the volume was active.
TEST_F(EnemyStrikeTest, StrikeClipOpensAndClosesTheWindowAndThrowsItsEffect) {
    Load([this](engine::Scene& s) {
        BuildWorld(s, {0.f, 0.f, 1.2f});
        e = BuildEnemy(s.CreateObject("Enemy"), {&Point(s, "P0", {0, 0, 0})});
        e.events->enemyAttackEffectPrefab = "Spark";
        s.DefineTemplate("Spark", [this](engine::SceneObject&) { ++sparks; });
    });
    int openFrames = 0;
    bool opened = false;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        // Events arrive after the frame's strike test; an open window strikes from the next.
        if (e.attackPointOne->ActiveSelf()) {
            ++openFrames;
            opened = true;
        } else if (opened) {
            break;
        }
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(e.animator->CurrentStateName(), "Base Layer.Attack");
    // 0.3 s of clip at 60 frames a second, give or take the frames at its edges.
    EXPECT_NEAR(openFrames, 18, 1);
    EXPECT_FLOAT_EQ(heroHealth->realHealth, 100.f - openFrames);
    EXPECT_EQ(sparks, 1);
}

TEST_F(EnemyStrikeTest, DeathClosesAnOpenWindow) {
    Load([this](engine::Scene& s) {
        BuildWorld(s, {0.f, 0.f, 1.2f});
        e = BuildEnemy(s.CreateObject("Enemy"), {}, false);
    });
    Frames(1);
    e.events->EnemyAttackOneStart();
    e.events->EnemyAttackTwoStart();
    Frames(2);
    const float before = heroHealth->realHealth;
    ASSERT_LT(before, 100.f);
    e.health->EnemyTakeBlood(1000.f);
    EXPECT_FALSE(e.attackPointOne->ActiveSelf());
    EXPECT_FALSE(e.attackPointTwo->ActiveSelf());
    Frames(10);
    EXPECT_EQ(heroHealth->realHealth, before);
}

}  // namespace
