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
        float damageCount;
        float expectedPerFrame;
    };
    const Case cases[] = {
        {"one body", 0, false, false, false, -2.f, -2.f},
        {"two bodies double it", 1, false, false, false, -2.f, -4.f},
        {"triggers never count", 0, true, false, false, -2.f, -2.f},
        {"the mask alone decides: a bystander hurts the hero", 0, false, true, false, -2.f, -4.f},
        {"other layers are left out", 0, false, false, true, -2.f, -2.f},
        {"a positive amount heals", 0, false, false, false, 1.5f, 1.5f},
    };
    constexpr int kWindowFrames = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sceneName = c.name;
        Load(
            [&](engine::Scene& s) {
                BuildWorld(s, {0.f, 0.f, 1.2f});  // inside window one's sphere, 1 m ahead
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
            },
            sceneName);
        Frames(3);
        EXPECT_EQ(heroHealth->realHealth, 100.f) << "closed windows strike nothing";

        e.events->EnemyAttackOneStart();
        Frames(kWindowFrames);
        e.events->EnemyAttackOneEnd();
        Frames(5);
        EXPECT_FLOAT_EQ(heroHealth->realHealth, 100.f + c.expectedPerFrame * kWindowFrames);
        EXPECT_TRUE(e.strikeOne->collided);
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
