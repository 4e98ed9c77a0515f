/*
 * Checks what damage does to an ordinary enemy, from a single hit to the last kill of a level.
 * EnemyTakeBlood changes health, and on a killing blow the kill count, sound and "Dead" flag,
 * within the call; the knock-back, hit animation and blood percentage follow in the next frame
 * with game time running. Two seconds of game time after death the body gives way to an effect and
 * a coin, whose places a small recorder component notes. The kill counters are static, so the base
 * fixture resets them before each test.
 */
#include <glm/geometric.hpp>

#include "engine/audio/Mixer.h"
#include "engine/store/Store.h"
#include "game/level/GamePlayController.h"
#include "services/analytics/Analytics.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

class EnemyHealthTest : public EnemyFixture {
  protected:
    EnemyParts e;
    std::vector<glm::vec3> coinsAt;
    std::vector<glm::vec3> effectsAt;

    // An enemy without behaviour facing +x (so its back is −x), with its death templates.
    void LoadEnemy() {
        // May be called more than once in a test. Each call builds a new world and refills e and
        // hero, so pointers kept from an earlier load must not be used.
        Load([this](engine::Scene& s) {
            BuildWorld(s, {-20.f, 0.f, 0.f});
            engine::SceneObject& object = s.CreateObject("Enemy");
            object.localPosition = {3.f, 0.f, 2.f};
            // A quarter turn takes forward from +z to +x. A knock-back along the enemy's own back
            // then shows as -x, and one along a fixed world z would fail the test.
            object.localRotation = engine::SceneObject::FromEuler(0.f, 90.f, 0.f);
            e = BuildEnemy(object, {}, false);
            engine::SceneObject& effectPoint = object.AddChild("EffectPoint");
            effectPoint.localPosition = {0.f, 0.5f, 0.f};
            e.health->deadEffectPoint = &effectPoint;
            e.health->deadEffectPrefab = "DeathSmoke";
            e.health->coins = "Coin";
            DefineDeathTemplates(s);
        });
    }
    void DefineDeathTemplates(engine::Scene& s) {
        s.DefineTemplate("Coin",
                         [this](engine::SceneObject& o) { o.Add<Recorder>().out = &coinsAt; });
        s.DefineTemplate("DeathSmoke",
                         [this](engine::SceneObject& o) { o.Add<Recorder>().out = &effectsAt; });
    }
    bool Param(const char* name) const { return e.animator->GetBool(name); }

    // Notes where a spawned template stands when it is created.
    class Recorder : public engine::Component {
      public:
        // The template's builder sets this after Add returns. OnCreate writes through it without a
        // null check, so it has to run after the builder has finished.
        std::vector<glm::vec3>* out = nullptr;
        void OnCreate() override { out->push_back(Object().Position()); }
    };
};

TEST_F(EnemyHealthTest, DamagingHitsGiveOneKnockBackAlongTheEnemysOwnBack) {
    struct Case {
        std::vector<float> amounts;  // hits landing in one frame
        float health;
        bool reacts;
    };
    // The enemy starts at 100. In the second row three hits take 30 but only raise the same
    // enemyBeHit flag, so he moves 0.5 and not 1.5.
    const Case cases[] = {
        {{10.f}, 90.f, true},
        {{10.f, 15.f, 5.f}, 70.f, true},  // one reaction however many hits
        {{0.f}, 100.f, false},
        {{-30.f}, 130.f, false},  // heals past the maximum, no reaction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health after " << c.health);
        LoadEnemy();
        Frames(1);
        const glm::vec3 before = e.object->Position();
        // Raised by hand, as the AI is off, to show that a damaging hit interrupts an attack and
        // that a zero or healing one leaves it alone.
        e.animator->SetBool("Attack", true);
        for (float amount : c.amounts) e.health->EnemyTakeBlood(amount);
        EXPECT_EQ(e.health->realHealth, c.health);
        EXPECT_EQ(e.health->enemyBeHit, c.reacts);
        Frames(1);
        const glm::vec3 moved = e.object->Position() - before;
        if (c.reacts) {
            EXPECT_NEAR(moved.x, -0.5f, 1e-5f);
            EXPECT_NEAR(moved.z, 0.f, 1e-5f);
            EXPECT_FALSE(Param("Attack"));
            EXPECT_TRUE(Param("BeAttacked"));
            EXPECT_EQ(e.animator->CurrentStateName(), "Base Layer.Hit");
            // Once the hit state plays, the flag is cleared.
            Frames(1);
            EXPECT_FALSE(Param("BeAttacked"));
        } else {
            EXPECT_EQ(moved, glm::vec3(0.f));
            EXPECT_TRUE(Param("Attack"));
            EXPECT_FALSE(Param("BeAttacked"));
        }
        EXPECT_FALSE(e.health->enemyDead);
    }
}

// A hit taken just before play stops is answered once play resumes, not in the frozen frames.
TEST_F(EnemyHealthTest, TheKnockBackWaitsForGameTimeToMove) {
    LoadEnemy();
    Frames(1);
    const glm::vec3 before = e.object->Position();
    e.health->EnemyTakeBlood(10.f);
    runtime.SetTimeScale(0.f);
    // Frames still run at time scale 0, so a reaction that ignored the scale would move the enemy
    // here.
    Frames(30);
    EXPECT_EQ(e.object->Position(), before);
    EXPECT_TRUE(e.health->enemyBeHit) << "still to be answered";
    runtime.SetTimeScale(1.f);
    Frames(1);
    EXPECT_NEAR(glm::distance(e.object->Position(), before), 0.5f, 1e-5f);
    EXPECT_FALSE(e.health->enemyBeHit);
}

TEST_F(EnemyHealthTest, BloodPercentTruncatesHealthBeforeDividing) {
    struct Case {
        float real, max, percent;
    };
    // 37.9 of 50 gives 37 / 50 = 0.74, not 0.758. Health above the maximum is not capped, so 150
    // of 100 reads 1.5.
    const Case cases[] = {
        {37.9f, 50.f, 0.74f}, {0.9f, 100.f, 0.f}, {100.f, 100.f, 1.f},
        {150.f, 100.f, 1.5f}, {20.f, 0.f, 0.f},  // no maximum: reads 0, not infinity
    };
    LoadEnemy();
    for (const Case& c : cases) {
        // Writing the fields directly goes round EnemyTakeBlood, so no hit or death gets in the
        // way; the percentage is worked out again in the next frame.
        e.health->realHealth = c.real;
        e.health->enemyHealth = c.max;
        Frames(1);
        EXPECT_FLOAT_EQ(e.health->bloodPercent, c.percent) << c.real << " of " << c.max;
    }
}

TEST_F(EnemyHealthTest, KillingBlowCountsOnceAndLeavesEffectAndCoinTwoSecondsLater) {
    // With 2 of 5 already killed, this kill makes 3, which is short of the total and must not ask
    // for the win.
    GlobalClass::TotalEnemies = 5;
    GlobalClass::EnemyCounter = 2;
    LoadEnemy();
    Frames(1);
    const glm::vec3 effectPoint = e.object->FindChild("EffectPoint")->Position();
    // Reads false once the body is removed. e.object is a raw pointer and may be used only while
    // this still holds.
    engine::Ref<engine::SceneObject> body = e.object;

    // 100 - 130 would be -30, but the killing blow sets health to 0. No frame runs before the next
    // checks, so count, log and sound all come from this call.
    e.health->EnemyTakeBlood(130.f);
    const double killedAt = runtime.Time().gameTime;
    EXPECT_EQ(e.health->realHealth, 0.f) << "set to exactly 0, not below";
    EXPECT_TRUE(e.health->enemyDead);
    EXPECT_TRUE(Param("Dead"));
    EXPECT_EQ(GlobalClass::EnemyCounter, 3);
    EXPECT_TRUE(log.Contains("Killed Enemies are3"));
    EXPECT_TRUE(log.Contains("Total Enemies Are_5"));
    EXPECT_FALSE(log.Contains("Win func"));
    EXPECT_EQ(runtime.GetService<engine::Mixer>().CountPlays("enemy_dead"), 1);

    // The killing blow is a hit too: the dying enemy reacts and is knocked back once.
    const glm::vec3 before = e.object->Position();
    Frames(1);
    EXPECT_TRUE(Param("BeAttacked"));
    EXPECT_NEAR(glm::distance(e.object->Position(), before), 0.5f, 1e-5f);

    // Hits on the body still hurt and still knock back, but never kill it again.
    Frames(5);
    EXPECT_EQ(e.animator->CurrentStateName(), "Base Layer.Dying");
    EXPECT_FALSE(Param("Dead")) << "cleared once the dying state plays";
    // The body's health goes from 0 to -10: only the killing blow stops at 0. The hit of 0 that
    // follows finds health below zero, yet must neither count another kill nor cancel the pending
    // knock-back.
    e.health->EnemyTakeBlood(10.f);
    e.health->EnemyTakeBlood(0.f);
    EXPECT_EQ(e.health->realHealth, -10.f);
    EXPECT_TRUE(e.health->enemyBeHit);
    EXPECT_EQ(GlobalClass::EnemyCounter, 3);
    EXPECT_EQ(log.Count("Killed Enemies are3"), 1);
    EXPECT_EQ(runtime.GetService<engine::Mixer>().CountPlays("enemy_dead"), 1);

    // A pause holds the death effect back.
    runtime.SetTimeScale(0.f);
    // Longer than the two-second delay, so a timer that ran on through a pause would have removed
    // the body by the end of it.
    Seconds(5.f);
    runtime.SetTimeScale(1.f);
    glm::vec3 lying{0.f}, effectAt{0.f};
    // Both places are read before each frame, so after the loop they hold where the body and its
    // effect point were just before the removal. The 200 frames are only a limit in case the body
    // never goes.
    for (int frame = 0; frame < 200 && body; ++frame) {
        EXPECT_TRUE(coinsAt.empty());
        EXPECT_TRUE(effectsAt.empty());
        lying = e.object->Position();
        effectAt = e.object->FindChild("EffectPoint")->Position();
        Frames(1);
    }
    EXPECT_FALSE(body) << "removed with its children";
    const double elapsed = runtime.Time().gameTime - killedAt;
    // Removal must come in the first frame at or past two seconds of game time; the small margins
    // absorb rounding.
    EXPECT_GE(elapsed, 2.0 - 1e-6);
    EXPECT_LT(elapsed, 2.0 + kFrame + 1e-6);
    ASSERT_EQ(effectsAt.size(), 1u);
    EXPECT_EQ(effectsAt[0], effectAt);
    EXPECT_NE(effectAt, effectPoint) << "the point moved with the knock-backs";
    ASSERT_EQ(coinsAt.size(), 1u);
    EXPECT_EQ(coinsAt[0], lying);
    Seconds(3.f);
    EXPECT_EQ(coinsAt.size(), 1u);
    EXPECT_EQ(effectsAt.size(), 1u);
}

// The level controller counts the level's enemies; the win comes only when the kill count
// becomes exactly the total, so an extra enemy spawned during play cannot win it twice.
TEST_F(EnemyHealthTest, WinIsAskedForOnceWhenTheCountEqualsTheTotal) {
    std::vector<EnemyHealth*> enemies;
    GamePlayController* level = nullptr;
    // Stored before Load, so that the values are there when the level controller is created and
    // "Level1" is the level played.
    engine::Store::Of(runtime).SetInt("LevelNo", 1);
    engine::Store::Of(runtime).SetInt("LevelOpen", 1);
    Load([&](engine::Scene& s) {
        BuildWorld(s, {-20.f, 0.f, 0.f});
        engine::SceneObject& levels = s.CreateObject("levelObjects");
        engine::SceneObject& one = levels.AddChild("Level1");
        one.SetActive(false);
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& object = one.AddChild("Enemy" + std::to_string(i));
            object.localPosition = {2.f * i, 0.f, 5.f};
            enemies.push_back(BuildEnemy(object, {}, false).health);
        }
        s.DefineTemplate("Enemy", [](engine::SceneObject& o) { BuildEnemy(o, {}, false); });
        engine::SceneObject& controller = s.CreateObject("GameController");
        level = &controller.Add<GamePlayController>();
        level->levelObjects = &levels;
    });
    Frames(1);
    ASSERT_EQ(GlobalClass::TotalEnemies, 5);
    ASSERT_EQ(GamePlayController::Instance.Get(), level);
    // Spawned after the controller has counted, so the total stays 5 while six enemies can be
    // killed.
    engine::SceneObject* extra = runtime.Spawn("Enemy", {0.f, 0.f, -5.f}, {1.f, 0.f, 0.f, 0.f});
    ASSERT_NE(extra, nullptr);

    // Four kills against a total of 5 must leave no win pending; the fifth makes them equal and
    // schedules it.
    for (int i = 0; i < 4; ++i) enemies[i]->EnemyTakeBlood(200.f);
    EXPECT_FALSE(level->IsCallPending("Win"));
    enemies[4]->EnemyTakeBlood(200.f);
    EXPECT_EQ(log.Count("Win func"), 1);
    EXPECT_TRUE(level->IsCallPending("Win"));
    Frames(1);
    // The count goes to 6, past the total. A test for "at least the total" would ask for the win
    // again here.
    extra->Get<EnemyHealth>()->EnemyTakeBlood(200.f);
    EXPECT_EQ(GlobalClass::EnemyCounter, 6);
    EXPECT_TRUE(log.Contains("Killed Enemies are6"));
    EXPECT_EQ(log.Count("Win func"), 1);

    // Long enough for the pending win to run. The bodies are removed in this time too, so extra
    // and the pointers in enemies must not be used afterwards.
    Seconds(4.5f);
    int completes = 0;
    for (const auto& event : analytics::Analytics::Of(runtime).Events())
        if (event.status == "Complete") ++completes;
    // One "Complete" event shows that the win itself ran once, not merely that it was asked for
    // once.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(runtime.TimeScale(), 0.f) << "the win stops play";
}

}  // namespace
