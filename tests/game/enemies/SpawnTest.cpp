/*
 * Moves objects in and out of a trigger zone and checks what it spawns and when, then checks how a
 * bullet flies and disappears. SpawnTest counts creations through template callbacks, so a test
 * calls Build first, moves an object with Enter or Leave, and lets time run with Seconds. The
 * bullet test builds its own scene and needs none of this. In both, references that turn false
 * once their object is removed show when something has gone.
 */
#include "engine/audio/Mixer.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyInstance.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

class SpawnTest : public EnemyFixture {
  protected:
    engine::SceneObject* zone = nullptr;
    // Held as a Ref because the point is removed during some tests; a raw pointer could not be
    // asked afterwards whether its object still exists.
    engine::Ref<engine::SceneObject> point;
    engine::SceneObject* walker = nullptr;  // an enemy walking through
    int whirlwinds = 0, enemies = 0;

    void Build(float destoryTime) {
        Load([this, destoryTime](engine::Scene& s) {
            BuildWorld(s, {0.f, 0.f, -20.f});
            s.DefineTemplate("Whirlwind", [this](engine::SceneObject&) { ++whirlwinds; });
            s.DefineTemplate("Grunt", [this](engine::SceneObject& o) {
                ++enemies;
                o.name = "Grunt";
            });
            engine::SceneObject& p = s.CreateObject("SpawnPoint");
            // Off the origin, so a spawn placed at the point cannot be mistaken for one left at
            // the default position.
            p.localPosition = {5.f, 0.f, 5.f};
            point = &p;
            zone = &s.CreateObject("Zone");
            auto& volume = zone->Add<engine::SphereVolume>();
            volume.isTrigger = true;
            volume.radius = 2.f;
            zone->Add<engine::SoundSource>();
            auto& spawner = zone->Add<EnemyInstance>();
            spawner.longjuanfeng = "Whirlwind";
            spawner.enemy = "Grunt";
            spawner.enemyInstantPoint = &p;
            spawner.destoryTime = destoryTime;
            spawner.windSound = TestClip("wind");
            walker = &s.CreateObject("Walker");
            walker->tag = "Enemy";
            // Starts far outside the zone's radius of 2, so nothing triggers before Enter.
            walker->localPosition = {0.f, 0.f, 20.f};
            walker->Add<engine::CapsuleVolume>();
        });
        Frames(1);
    }
    void Enter(engine::SceneObject& who) {
        who.SetPosition({0.f, 0.f, 0.f});
        Frames(2);
    }
    void Leave(engine::SceneObject& who) {
        who.SetPosition({0.f, 0.f, -20.f});
        Frames(2);
    }
    int Winds() { return runtime.GetService<engine::Mixer>().CountPlays("wind"); }
};

TEST_F(SpawnTest, OnlyTheHeroRaisesAWhirlwindAndAnEnemyASecondLater) {
    Build(5.f);
    Enter(*walker);
    Seconds(1.5f);
    // None of the three counts can be negative, so a sum of 0 means each of them is 0.
    EXPECT_EQ(whirlwinds + enemies + Winds(), 0) << "another tag triggers nothing";

    Enter(*hero);
    EXPECT_EQ(whirlwinds, 1);
    EXPECT_EQ(Winds(), 1);
    EXPECT_EQ(enemies, 0);
    runtime.SetTimeScale(0.f);
    // Two real seconds are longer than the wait, so a wait on real time would already have spawned
    // the enemy.
    Seconds(2.f);
    EXPECT_EQ(enemies, 0) << "the wait is in game time";
    runtime.SetTimeScale(1.f);
    Seconds(1.f);
    ASSERT_EQ(enemies, 1);
    const engine::SceneObject* grunt = nullptr;
    // Roots lists top-level objects only, so an enemy parented to the zone or the point would not
    // be found.
    for (const auto& root : runtime.ActiveScene()->Roots())
        if (root->name == "Grunt") grunt = root.get();
    ASSERT_NE(grunt, nullptr) << "at the scene's top level";
    EXPECT_EQ(grunt->Position(), glm::vec3(5.f, 0.f, 5.f));
}

TEST_F(SpawnTest, ReEntryBeforeThePointGoesSpawnsAgainAndNothingOnceItIsGone) {
    Build(3.f);
    Enter(*hero);
    Leave(*hero);
    Enter(*hero);
    // Covers the one-second wait of both entries but stays short of the 3 seconds after which the
    // point goes; the 2 seconds further down pass that mark.
    Seconds(1.2f);
    EXPECT_EQ(whirlwinds, 2);
    EXPECT_EQ(enemies, 2);
    Seconds(2.f);
    EXPECT_FALSE(point) << "removed destoryTime after the first entry";
    Leave(*hero);
    Enter(*hero);
    Seconds(1.2f);
    EXPECT_EQ(whirlwinds, 2);
    EXPECT_EQ(Winds(), 2);
    EXPECT_EQ(enemies, 2);
}

TEST_F(SpawnTest, APointGoneBeforeTheWaitEndsSpawnsNoEnemy) {
    // The point goes after 0.5 s, before the one-second wait is over, while the whirlwind and its
    // sound come at entry.
    Build(0.5f);
    Enter(*hero);
    Seconds(1.5f);
    EXPECT_EQ(whirlwinds, 1);
    EXPECT_EQ(Winds(), 1);
    EXPECT_EQ(enemies, 0);
}

// A spawned enemy is an ordinary one outside the level's total: its kill takes the counter
// past the total, never onto it.
TEST_F(SpawnTest, ASpawnedKillCountsBeyondTheLevelsTotal) {
    Build(5.f);
    // Replaces the counting template from Build with a real enemy, since the test needs an
    // EnemyHealth to kill.
    runtime.DefineTemplate("Grunt", [](engine::SceneObject& o) { BuildEnemy(o, {}, false); });
    GlobalClass::TotalEnemies = 1;
    GlobalClass::EnemyCounter = 1;  // the level's one enemy is down
    Enter(*hero);
    Seconds(1.1f);
    EnemyHealth* spawned = nullptr;
    for (const auto& root : runtime.ActiveScene()->Roots())
        if (auto* h = root->Get<EnemyHealth>()) spawned = h;
    ASSERT_NE(spawned, nullptr);
    spawned->EnemyTakeBlood(1000.f);
    EXPECT_EQ(GlobalClass::EnemyCounter, 2);
    EXPECT_EQ(GlobalClass::TotalEnemies, 1);
}

class BulletTest : public testing_support::SceneFixture {};

TEST_F(BulletTest, FliesOnGameTimeAndGoesAfterTwoRealSeconds) {
    engine::Ref<engine::SceneObject> flying, paused;
    Load([&](engine::Scene& s) {
        engine::SceneObject& a = s.CreateObject("Flying");
        a.localRotation = engine::SceneObject::FromEuler(0.f, 90.f, 0.f);  // facing +x
        a.Add<Bullet>();
        flying = &a;
    });
    Seconds(1.f);
    // Covers about 0.8 units in a second; the tolerance leaves room for frame steps.
    EXPECT_NEAR(flying->Position().x, 0.8f, 0.02f);
    EXPECT_NEAR(flying->Position().z, 0.f, 1e-4f);

    runtime.SetTimeScale(0.f);
    engine::SceneObject& b = runtime.ActiveScene()->CreateObject("Paused");
    b.Add<Bullet>();
    paused = &b;
    // The first bullet is now 1 + 1.9 = 2.9 real seconds old and gone, the second only 1.9;
    // another 0.15 takes that one to 2.05.
    Seconds(1.9f);
    EXPECT_FALSE(flying) << "its two real seconds are up, pause or not";
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->Position(), glm::vec3(0.f));
    Seconds(0.15f);
    EXPECT_FALSE(paused) << "gone without having moved";
}

}  // namespace
