/*
 * Drives the boss through his fight without real assets: waking, choosing a move by distance,
 * skill events, damage and death, and the hurt a skill effect does. The fixture builds a sleeping
 * boss at the origin, with his skill points, sword, end panels and wake-up volume, and runs one
 * frame. Tests then either move the hero and let BossAI set animator flags, or call the BossSkill
 * and BossHealth methods directly. Spawned effects are counted in one shared counter, which shows
 * delayed rings as well as immediate ones.
 */
#include <glm/geometric.hpp>

#include "engine/anim/WeaponTrail.h"
#include "engine/audio/Mixer.h"
#include "game/enemies/BossAI.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/BossStartMove.h"
#include "game/enemies/SkillDamageCol.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// The boss's parameters and a dying state to clear "Dead" in; no transitions but death.
std::shared_ptr<const engine::AnimationController> BossController() {
    // Parsed once and shared by the tests. A parse error is reported in whichever test asks for
    // the controller first. Walk and the skills are parameters that no transition reads, so a
    // living boss stays in "Idle" and the flags show exactly what the AI chose.
    static auto controller = [] {
        std::string error;
        auto c = engine::AnimationController::Parse(nlohmann::json::parse(R"({
          "parameters": { "Walk": "bool", "Skill1": "bool", "Skill2": "bool", "Skill3": "bool",
                          "Dead": "bool" },
          "clips": { "Idle": { "length": 1, "loop": true }, "Die": { "length": 1 } },
          "states": { "Idle": { "clip": "Idle" }, "Dead": { "clip": "Die" } },
          "default": "Idle",
          "transitions": [ { "from": "Idle", "to": "Dead", "when": "Dead" } ]
        })"),
                                                    "boss.json", error);
        EXPECT_NE(c, nullptr) << error;
        return c;
    }();
    return controller;
}

constexpr int kBossLayer = 13;

class BossTest : public EnemyFixture {
  protected:
    // Raw pointers into the scene that SetUp loads. The boss's own stay usable after his death,
    // because his object is not removed as an ordinary enemy's is.
    engine::SceneObject* boss = nullptr;
    engine::SceneObject* wake = nullptr;
    engine::SceneObject *victory = nullptr, *finallyStop = nullptr, *joystick = nullptr;
    engine::SceneObject* hitPoint = nullptr;
    engine::Animator* anim = nullptr;
    BossAI* ai = nullptr;
    BossHealth* health = nullptr;
    BossSkill* skill = nullptr;
    int effects = 0;  // ring and blow effects spawned

    void SetUp() override {
        EnemyFixture::SetUp();
        Load([this](engine::Scene& s) {
            BuildWorld(s, {0.f, 0.f, -20.f});
            // The builder runs for each spawn, so the counter goes up as the object is made. The
            // first and third skills both name this template and share the count.
            s.DefineTemplate("Ring", [this](engine::SceneObject& o) {
                ++effects;
                o.name = "Ring";
            });
            victory = &s.CreateObject("Victory");
            finallyStop = &s.CreateObject("FinallyStop");
            joystick = &s.CreateObject("Joystick");
            victory->SetActive(false);
            finallyStop->SetActive(false);

            boss = &s.CreateObject("Boss");
            boss->tag = "Boss";
            boss->layer = kBossLayer;
            boss->Add<engine::CapsuleVolume>();
            anim = &boss->Add<engine::Animator>();
            anim->controller = BossController();
            anim->applyRootMotion = false;
            boss->Add<engine::SoundSource>();
            ai = &boss->Add<BossAI>();
            // The AI starts switched off, so that the wake-up volume has something to switch on
            // and the skill and health tests run without it choosing moves. Tests of its choices
            // enable it themselves.
            ai->SetEnabled(false);
            health = &boss->Add<BossHealth>();
            // bossHealth is the maximum and bossRealHealth what is left. They differ here so that
            // a percentage taken of the wrong one shows: 150 left of 200 is 0.75.
            health->bossHealth = 200.f;
            health->bossRealHealth = 150.f;
            health->bossDeadSound = TestClip("boss_dead");
            health->victoryPanel = victory;
            health->finallyStopPanel = finallyStop;
            health->joystick = joystick;
            skill = &boss->Add<BossSkill>();
            skill->skill1 = "Ring";
            skill->skill3 = "Ring";
            skill->earthHit = TestClip("earth");
            engine::Ref<engine::SceneObject>* ring[] = {
                &skill->skill1Point1, &skill->skill1Point2, &skill->skill1Point3,
                &skill->skill1Point4, &skill->skill1Point5, &skill->skill1Point6,
                &skill->skill1Point7, &skill->skill1Point8, &skill->skill1Point9,
                &skill->skill1Point10};
            for (int i = 0; i < 10; ++i) {
                engine::SceneObject& p = boss->AddChild("Ring" + std::to_string(i + 1));
                // Point n stands at x = n, so the x of a spawned ring tells which point it came
                // from.
                p.localPosition = {static_cast<float>(i + 1), 0.f, 0.f};
                *ring[i] = &p;
            }
            skill->skill3Point1 = &boss->AddChild("Blow");
            engine::SceneObject& sword = boss->AddChild("Sword");
            sword.Add<engine::WeaponTrail>();
            skill->bossSword = &sword;
            hitPoint = &sword.AddChild("HitPoint");
            // Inactive until a slash starts, so an active hit point in a test means that
            // Skill2TrailStart ran and nothing has ended the slash.
            hitPoint->SetActive(false);
            skill->hitPoint = hitPoint;

            wake = &s.CreateObject("Wake");
            wake->localPosition = {0.f, 0.f, -10.f};
            auto& volume = wake->Add<engine::SphereVolume>();
            volume.isTrigger = true;
            volume.radius = 2.f;
            wake->Add<BossStartMove>();
        });
        Frames(1);
    }
    bool P(const char* name) const { return anim->GetBool(name); }
    int Plays(const char* clip) { return runtime.GetService<engine::Mixer>().CountPlays(clip); }
    // The flags are chosen during a frame, so the hero's move shows in them only after the one run
    // here.
    void HeroAt(glm::vec3 at) {
        hero->SetPosition(at);
        Frames(1);
    }
};

TEST_F(BossTest, SleepsUntilTheHeroEntersTheWakeUpVolumeOnce) {
    // The volume reaches 2 from z = -10. At -6 the hero is 4 from its centre, and his own 0.4
    // sphere does not bridge the gap.
    HeroAt({0.f, 0.f, -6.f});
    EXPECT_FALSE(ai->Enabled());
    EXPECT_FALSE(P("Walk"));
    HeroAt({0.f, 0.f, -10.f});
    Frames(1);
    EXPECT_TRUE(ai->Enabled());
    EXPECT_TRUE(P("Walk")) << "10 away from the boss";
    EXPECT_FALSE(wake->Get<engine::SphereVolume>()->Enabled()) << "the volume is spent";
}

TEST_F(BossTest, DistanceBandsHaveExactEdgesAndNoHysteresis) {
    ai->SetEnabled(true);
    struct Row {
        float d;
        bool walk, s1, s2, s3;
    };
    // The upper edge belongs to the nearer band: above 5 walks, above 2.5 up to 5 is Skill1, above
    // 0.5 up to 2.5 is Skill2, and 0.5 or less is Skill3. At 0 there is no direction to face, yet
    // a skill must still be chosen. The last row jumps from the innermost band straight to
    // walking, so nothing may linger.
    const Row rows[] = {
        {5.01f, true, false, false, false}, {5.f, false, true, false, false},
        {2.51f, false, true, false, false}, {2.5f, false, false, true, false},
        {0.51f, false, false, true, false}, {0.5f, false, false, false, true},
        {0.f, false, false, false, true},   {7.f, true, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "d = " << r.d);
        HeroAt({0.f, 0.f, r.d});
        // The row's d is the true distance only while the boss stays at the origin. If he had
        // drifted, the edge rows would test the wrong band, so the test stops here.
        ASSERT_FLOAT_EQ(glm::distance(hero->Position(), boss->Position()), r.d);
        EXPECT_EQ(P("Walk"), r.walk);
        EXPECT_EQ(P("Skill1"), r.s1);
        EXPECT_EQ(P("Skill2"), r.s2);
        EXPECT_EQ(P("Skill3"), r.s3);
    }
}

TEST_F(BossTest, TheHerosDeathClearsEveryChoiceButTheBossStillFacesHim) {
    ai->SetEnabled(true);
    HeroAt({0.f, 0.f, 3.f});
    ASSERT_TRUE(P("Skill1"));
    heroHealth->realHealth = 0.f;
    // Still 3 away, inside the Skill1 band, so the cleared flags can only come from the hero's
    // death. Moving him from +z to +x makes the boss turn a quarter circle, which shows that
    // facing goes on.
    HeroAt({3.f, 0.f, 0.f});
    EXPECT_FALSE(P("Walk") || P("Skill1") || P("Skill2") || P("Skill3"));
    EXPECT_NEAR(boss->Forward().x, 1.f, 1e-4f) << "turned to the hero";
}

TEST_F(BossTest, SkillEventsSpawnInOrderAndAFalseArgumentDoesNothing) {
    skill->Skill1(false);
    skill->Skill3(false);
    skill->Skill2TrailStart(false);
    // Waiting before the checks also catches a ring that a false call had merely scheduled for
    // later.
    Frames(70);
    EXPECT_EQ(effects, 0);
    EXPECT_FALSE(hitPoint->ActiveSelf());
    EXPECT_EQ(Plays("earth"), 0);

    // Two rings half a second apart: each its own second ring a second after its call.
    skill->Skill1(true);
    EXPECT_EQ(effects, 10);
    Seconds(0.5f);
    skill->Skill1(true);
    EXPECT_EQ(effects, 20);
    // Counted from the first call, this is 1.01 s: the first call's second ring is out, making 30,
    // while the other call's is due at 1.5 s. Had the second call replaced the pending ring of the
    // first, the count would still be 20.
    Seconds(0.51f);
    EXPECT_EQ(effects, 30);
    Seconds(0.5f);
    EXPECT_EQ(effects, 40);

    skill->Skill3(true);
    EXPECT_EQ(effects, 41);
    Frames(1);
    EXPECT_EQ(Plays("earth"), 1);

    auto* trail = boss->FindChild("Sword")->Get<engine::WeaponTrail>();
    skill->Skill2TrailStart(true);
    EXPECT_TRUE(trail->emitting);
    EXPECT_TRUE(hitPoint->ActiveSelf());
    skill->Skill2TrailEnd(true);
    EXPECT_FALSE(trail->emitting);
    EXPECT_FALSE(hitPoint->ActiveSelf());
}

TEST_F(BossTest, TheFirstRingSpawnsAtPointsSixToTenThenOneToFive) {
    std::vector<float> xs;
    runtime.DefineTemplate("Probe", [](engine::SceneObject&) {});
    // The skill looks its template up by name when it fires, so changing the name here is enough
    // to send out probes that can be told from other objects.
    skill->skill1 = "Probe";
    skill->Skill1(true);
    // Relies on the scene listing its roots in the order they were created. The boss stands
    // unturned at the origin with his AI off, so world x equals the point's local x.
    for (const auto& root : runtime.ActiveScene()->Roots())
        if (root->name == "Probe") xs.push_back(root->Position().x);
    EXPECT_EQ(xs, (std::vector<float>{6, 7, 8, 9, 10, 1, 2, 3, 4, 5}));
}

TEST_F(BossTest, DiesOnceAtZeroAndANegativeAmountHealsWithoutCap) {
    health->BossTakeBlood(-100.f);
    Frames(1);
    EXPECT_FLOAT_EQ(health->bossRealHealth, 250.f) << "over the maximum of 200";
    EXPECT_FLOAT_EQ(health->bloodPercent, 1.25f);

    // 250 - 249.5 leaves 0.5. The percentage drops the fraction first, 0 / 200 = 0, but death
    // looks at the exact value, so he lives on with an empty bar.
    health->BossTakeBlood(249.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(health->bloodPercent, 0.f) << "0.5 left: the integer part is 0";
    EXPECT_FALSE(health->isDead);

    // 0.5 - 10 would be -9.5; health is set to exactly 0 instead. The checks up to the capsule run
    // without a frame between, so the whole death must happen inside this call.
    health->BossTakeBlood(10.f);
    EXPECT_EQ(health->bossRealHealth, 0.f);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(victory->ActiveSelf());
    EXPECT_TRUE(finallyStop->ActiveSelf());
    EXPECT_FALSE(joystick->ActiveSelf());
    EXPECT_FALSE(boss->Get<engine::CapsuleVolume>()->Enabled());
    Frames(3);
    EXPECT_EQ(Plays("boss_dead"), 1);
    EXPECT_FALSE(P("Dead")) << "cleared once the dying state is current";

    // The player closes the panels; a hit at 0 does not bring back the death or its cry.
    victory->SetActive(false);
    health->BossTakeBlood(0.f);
    Frames(3);
    EXPECT_EQ(Plays("boss_dead"), 1);
    EXPECT_FALSE(victory->ActiveSelf());
    EXPECT_FALSE(P("Dead"));
    EXPECT_EQ(health->bossRealHealth, 0.f);
}

// Killed in mid-slash, the boss's clip never reaches its trail's end: the death itself sheathes
// the sword. A ring already thrown still sends its second ring a second later.
TEST_F(BossTest, DeathInMidSlashSheathesTheSwordAndARingThrownRunsOut) {
    auto* trail = boss->FindChild("Sword")->Get<engine::WeaponTrail>();
    skill->Skill1(true);
    skill->Skill2TrailStart(true);
    ASSERT_TRUE(hitPoint->ActiveSelf());
    // More than his 150 health, so he dies within the call. No frame runs before the hit point and
    // trail are checked: waiting for the next one would leave the sword able to strike after
    // death.
    health->BossTakeBlood(1000.f);
    ASSERT_TRUE(health->isDead);
    EXPECT_FALSE(hitPoint->ActiveSelf());
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(effects, 10);
    Seconds(1.05f);
    EXPECT_EQ(effects, 20);
}

// While time stands still (pause, level end) an effect touching the hero waits, as every
// other strike volume does; the first frame of running time hurts.
TEST_F(BossTest, ASkillEffectHurtsOncePerSolidVolumeInItsFrameThenVanishes) {
    hero->SetPosition({0.f, 0.f, 30.f});
    // With the sphere from BuildWorld the hero now has two solid volumes and one trigger, all
    // within the effect's radius of 2.
    auto& second = hero->Add<engine::SphereVolume>();
    second.radius = 0.3f;
    auto& sensor = hero->Add<engine::SphereVolume>();
    sensor.isTrigger = true;
    runtime.DefineTemplate("Hit", [](engine::SceneObject& o) {
        auto& hit = o.Add<SkillDamageCol>();
        hit.playerMask = kHeroMask;
        hit.radius = 2.f;
        // Negative because the hero's TakeBlood adds its amount: -7 takes 7 away.
        hit.damageCount = -7.f;
    });
    runtime.SetTimeScale(0.f);
    // Held as a Ref, which reads false once the object is gone; a raw pointer could not be tested
    // after that.
    engine::Ref<engine::SceneObject> effect =
        runtime.Spawn("Hit", {0.f, 0.f, 30.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    Frames(3);
    EXPECT_FLOAT_EQ(heroHealth->realHealth, 100.f) << "time stands still";
    EXPECT_TRUE(effect);
    runtime.SetTimeScale(1.f);
    Frames(1);
    // 100 - 2 * 7 = 86. One hurt per hero would leave 93, and counting the trigger too would leave
    // 79.
    EXPECT_FLOAT_EQ(heroHealth->realHealth, 86.f) << "two solid volumes, the trigger skipped";
    Frames(2);
    EXPECT_FALSE(effect);
    EXPECT_FLOAT_EQ(heroHealth->realHealth, 86.f);
}

}  // namespace
