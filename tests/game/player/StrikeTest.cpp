/*
 * Measures what the hero's attacks do to bodies around him, and how the camera shakes. Animation
 * events sent to SwordTrail switch a hit point on and off, and while it is active the strikers on
 * it hit the bodies in reach once a frame. Skill effects do the same around themselves, or burst
 * on contact. Damage is read as health lost from 1000 and effects as root objects counted by name,
 * so the tests depend on exact numbers of frames. The shake tests use a plain scene and compare
 * the camera's position with its rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "HeroFixture.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/AttackBossCol.h"
#include "game/player/AttackCol.h"
#include "game/player/CameraShake.h"
#include "game/player/SkillDamage.h"
#include "game/player/SkillDamageBoss.h"
#include "game/player/SkillEffect.h"
#include "game/player/SwordTrail.h"

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kBossLayer = 10;
// Gives the mask bit of a layer, so Layer(8) is 256. n must lie in 0 to 31, since a wider shift of
// a 32-bit value is undefined.
constexpr uint32_t Layer(int n) {
    return 1u << n;
}

// Surrounds the hit point with targets that differ in layer, trigger flag and number of bodies, so
// a difference in lost health points to one of these rules.
class StrikeTest : public HeroFixture {
  protected:
    SwordTrail* trail = nullptr;
    engine::SceneObject* hitPoint = nullptr;
    engine::WeaponTrail* blade = nullptr;
    EnemyHealth* enemy = nullptr;      // one solid body in reach
    EnemyHealth* twoBodies = nullptr;  // two solid bodies in reach
    EnemyHealth* zone = nullptr;       // a trigger on the enemy layer, in reach
    EnemyHealth* elsewhere = nullptr;  // solid, in reach, on a layer not struck
    BossHealth* boss = nullptr;

    // Makes a target without a volume; the caller adds the volumes that let it be struck. The
    // scene owns the object, and the reference is good while the scene lives.
    static EnemyHealth& Enemy(engine::Scene& s, const char* name, glm::vec3 at, int layer) {
        engine::SceneObject& o = s.CreateObject(name);
        o.layer = layer;
        o.localPosition = at;
        auto& h = o.Add<EnemyHealth>();
        h.enemyHealth = 1000.f;
        h.realHealth = 1000.f;
        // Its per-frame hit reaction would knock it out of reach; taking damage still works.
        h.SetEnabled(false);
        return h;
    }

    void SetUp() override {
        LoadLevel([this](engine::Scene& s) {
            // Empty templates: nothing in them removes the spawned object, so every effect stays
            // behind as a root that can be counted.
            s.DefineTemplate("Spark", [](engine::SceneObject&) {});
            s.DefineTemplate("Burst", [](engine::SceneObject&) {});
            engine::SceneObject& sword = hero->AddChild("Katana");
            // SwordTrail is never handed the blade here; the tag and the place under the hero are
            // all that link them.
            sword.tag = "Sword";
            blade = &sword.Add<engine::WeaponTrail>();
            hitPoint = &hero->AddChild("HitPoint");
            hitPoint->localPosition = {0, 1, 1};
            auto& col = hitPoint->Add<AttackCol>();
            // Despite its name, the mask holds the layers that are struck: the enemy on this layer
            // loses health and the bystander one layer up does not.
            col.ignoreLayers = Layer(kEnemyLayer);
            col.radius = 1.f;
            col.damageCount = 2.f;
            col.hitPoint = hitPoint;
            col.attackEffectPrefab = "Spark";
            auto& bossCol = hitPoint->Add<AttackBossCol>();
            bossCol.ignoreLayers = Layer(kBossLayer);
            bossCol.radius = 1.f;
            bossCol.damageCount = 3.f;
            bossCol.hitPoint = hitPoint;
            // Starts closed, because an active hit point strikes every frame and would spoil the
            // counts before any slash began.
            hitPoint->SetActive(false);
            trail = &hero->Add<SwordTrail>();
            trail->hitPoint = hitPoint;
            trail->swordHit1 = Clip("swing1");
            trail->playerDeadSound = Clip("deathcry");

            enemy = &Enemy(s, "Enemy", {0, 1, 1.6f}, kEnemyLayer);
            enemy->Object().Add<engine::CapsuleVolume>().radius = 0.4f;
            twoBodies = &Enemy(s, "Brute", {0.7f, 1, 1}, kEnemyLayer);
            twoBodies->Object().Add<engine::SphereVolume>();
            twoBodies->Object().Add<engine::BoxVolume>();
            zone = &Enemy(s, "Zone", {0, 1, 1}, kEnemyLayer);
            zone->Object().Add<engine::SphereVolume>().isTrigger = true;
            elsewhere = &Enemy(s, "Bystander", {0, 1, 1}, kEnemyLayer + 1);
            elsewhere->Object().Add<engine::SphereVolume>();
            engine::SceneObject& b = s.CreateObject("Boss");
            b.layer = kBossLayer;
            // With the hero at the origin and unturned, the centre is 1.3 from the hit point and
            // 1.9 from a wave on the enemy. Both reach 1, so the boss's own volume has to bridge
            // 0.3 but must not bridge 0.9.
            b.localPosition = {0, 1, -0.3f};  // in the sword's reach, out of the wave's
            boss = &b.Add<BossHealth>();
            boss->bossRealHealth = 1000.f;
            b.Add<engine::SphereVolume>();
        });
    }

    // Looks at top-level objects of the active scene only, so an effect parented to something else
    // would not be counted.
    int CountRoots(const std::string& name) const {
        int n = 0;
        for (const auto& root : runtime.ActiveScene()->Roots()) n += root->name == name;
        return n;
    }
};

TEST_F(StrikeTest, SlashWindowOpenForNFramesStrikesEachSolidBodyNTimes) {
    for (const char* e :
         {"SlashOneWeaponTrailStart", "SlashTwoWeaponTrailStart", "SlashThreeWeaponTrailStart"})
        trail->Invoke(e, false);
    // A strike in these frames would also show in the health totals at the end, which allow for
    // the ten open frames and no more.
    Frames(3);
    EXPECT_FALSE(hitPoint->ActiveSelf()) << "a false start opens nothing";
    EXPECT_FALSE(blade->emitting);
    EXPECT_TRUE(Mixer().Plays().empty());

    // The event acts at once: the window, the trail and the sound are checked before a frame is
    // stepped.
    trail->Invoke("SlashOneWeaponTrailStart", true);
    EXPECT_TRUE(hitPoint->ActiveSelf());
    EXPECT_TRUE(blade->emitting);
    EXPECT_EQ(Mixer().CountPlays("swing1"), 1);
    // Start and end both fall between frames, so exactly ten frames see the window open. The enemy
    // loses 10 × 2 and is left with 980.
    Frames(10);
    trail->Invoke("SlashOneWeaponTrailEnd", true);
    EXPECT_FALSE(hitPoint->ActiveSelf());
    EXPECT_FALSE(blade->emitting);
    Frames(5);

    EXPECT_FLOAT_EQ(enemy->realHealth, 1000 - 10 * 2);
    EXPECT_FLOAT_EQ(twoBodies->realHealth, 1000 - 2 * 10 * 2) << "two bodies, twice a frame";
    EXPECT_FLOAT_EQ(zone->realHealth, 1000) << "triggers are never struck";
    EXPECT_FLOAT_EQ(elsewhere->realHealth, 1000) << "not on a struck layer";
    // One body of the enemy and two of the brute make three a frame, over ten frames. The boss
    // adds none, as its striker was given no effect.
    EXPECT_EQ(CountRoots("Spark"), 30) << "one spark per body struck per frame";
    EXPECT_FLOAT_EQ(boss->bossRealHealth, 1000 - 10 * 3) << "the boss variant";
}

TEST_F(StrikeTest, InterruptedSlashKeepsStrikingUntilAnyEndEvent) {
    trail->Invoke("SlashOneWeaponTrailStart", true);
    Frames(4);
    trail->Invoke("SlashThreeWeaponTrailEnd", false);  // a false end closes nothing
    Frames(2);
    // All slashes share one window, so the end of the second closes what the first opened. Open
    // for 4 + 2 frames, it costs the enemy 12 and leaves 988.
    trail->Invoke("SlashTwoWeaponTrailEnd", true);
    Frames(4);
    EXPECT_FLOAT_EQ(enemy->realHealth, 1000 - 6 * 2);
}

TEST_F(StrikeTest, SkillDamageStrikesAroundItselfEveryFrameItExists) {
    runtime.DefineTemplate("Wave", [](engine::SceneObject& root) {
        auto& d = root.Add<SkillDamage>();
        // As with the sword, this mask names the layers to strike.
        d.ignoreLayers = Layer(kEnemyLayer);
        d.radius = 1.f;
        d.damageCount = 5.f;
        d.damageEffect = "Spark";
    });
    runtime.DefineTemplate("BossWave", [](engine::SceneObject& root) {
        auto& b = root.Add<SkillDamageBoss>();
        b.ignoreLayers = Layer(kBossLayer);
        b.radius = 1.f;
        b.damageCount = 1.f;
    });
    // Centred on the enemy, the wave strikes in four frames and once more as it is removed: 5 × 5
    // leaves 975. The other two frames before the next spawn must add nothing.
    engine::SceneObject* wave = runtime.Spawn("Wave", enemy->Object().Position(), {1, 0, 0, 0});
    Frames(4);
    wave->Remove();
    Frames(3);
    runtime.Spawn("BossWave", boss->Object().Position(), {1, 0, 0, 0});
    Frames(2);

    // Removed between frames, it still strikes in the frame its removal takes effect.
    EXPECT_FLOAT_EQ(enemy->realHealth, 1000 - 5 * 5) << "only while the effect exists";
    EXPECT_FLOAT_EQ(zone->realHealth, 1000);
    EXPECT_FLOAT_EQ(elsewhere->realHealth, 1000);
    EXPECT_EQ(CountRoots("Spark"), 5 * 3) << "enemy and both bodies of the brute, 5 frames";
    EXPECT_FLOAT_EQ(boss->bossRealHealth, 1000 - 2 * 1);
}

TEST_F(StrikeTest, TravellingEffectBurstsOnceAtItsFirstSolidContact) {
    runtime.DefineTemplate("Orb", [](engine::SceneObject& root) {
        auto& e = root.Add<SkillEffect>();
        // Here the mask does what its name says: bodies on these layers are passed through, and
        // the enemy layer, which is left out, stops the orb.
        e.ignoreLayers = Layer(kEnemyLayer + 1) | Layer(ui::kUiLayer);
        e.radius = 0.1f;
        e.skillEffectPrefab = "Burst";
    });
    // Touching only a trigger and a body on an ignored layer: it travels on.
    engine::SceneObject* orb = runtime.Spawn("Orb", {0, 1, 1}, {1, 0, 0, 0});
    // The zone and the bystander are centred on the orb. The enemy's capsule begins 0.6 - 0.4 =
    // 0.2 away, beyond the orb's radius of 0.1.
    Frames(3);
    EXPECT_FALSE(orb->Get<SkillEffect>()->collided);
    EXPECT_EQ(CountRoots("Orb"), 1);

    // Spawned already touching an enemy: bursts in its first frame, once.
    runtime.Spawn("Orb", enemy->Object().Position(), {1, 0, 0, 0});
    Frames(1);
    // The orb left is the first one, still travelling; the second is gone in the frame it burst.
    EXPECT_EQ(CountRoots("Orb"), 1);
    EXPECT_EQ(CountRoots("Burst"), 1);
    Frames(3);
    EXPECT_EQ(CountRoots("Burst"), 1);
}

TEST_F(StrikeTest, DeathCryAndGroundImpactPlayOnTheHero) {
    trail->Invoke("PlayerDeadSound", false);
    EXPECT_EQ(Mixer().CountPlays("deathcry"), 0);
    trail->Invoke("PlayerDeadSound", true);
    EXPECT_EQ(Mixer().CountPlays("deathcry"), 1);
    EXPECT_EQ(Mixer().Plays().back().object, "Hero");

    trail->slashThreeEffectPrefab = "Burst";
    trail->slashThreePoint = hitPoint;
    // SetUp left the point inactive and no slash has opened it, so it is switched on by hand. No
    // frame is stepped before the count, which therefore sees the event's own effect.
    hitPoint->SetActive(true);
    trail->Invoke("SlashThreeEffect", true);
    ASSERT_EQ(CountRoots("Burst"), 1);
}

class CameraShakeTest : public testing_support::SceneFixture {};

TEST_F(CameraShakeTest, ShakesFiftyToFiftyNineStepsAndEndsOffsetEquallyOnAllAxes) {
    // Length and offsets are random, so several runs are tried, each in a scene with its own name.
    for (int run = 0; run < 5; ++run) {
        engine::SceneObject* camera = nullptr;
        Load(
            [&](engine::Scene& s) {
                camera = &s.CreateObject("Camera");
                camera->localPosition = {1, 2, 3};
                camera->Add<CameraShake>();
            },
            "Shake" + std::to_string(run));
        const glm::vec3 rest(1, 2, 3);
        auto* shake = camera->Get<CameraShake>();
        int steps = 0;
        Frames(1);
        ++steps;
        // One step is already taken, so it is added back: 49 left means 50 in all.
        const int total = shake->StepsLeft() + 1;
        EXPECT_GE(total, 50);
        EXPECT_LE(total, 59);
        while (shake->StepsLeft() > 0) {
            const glm::vec3 d = camera->Position() - rest;
            EXPECT_LE(std::abs(d.x), 0.01f);
            EXPECT_NEAR(d.x, d.y, 1e-6f);
            EXPECT_NEAR(d.y, d.z, 1e-6f);
            Frames(1);
            ++steps;
            // With one step to go the camera is exactly at rest; the last step then moves it off
            // again and nothing brings it back.
            if (shake->StepsLeft() == 1) {
                EXPECT_EQ(camera->Position(), rest) << "back at rest";
            }
        }
        EXPECT_EQ(steps, total) << "one step per frame";
        const glm::vec3 end = camera->Position() - rest;
        EXPECT_NEAR(end.x, end.y, 1e-6f) << "the same r on all three axes";
        EXPECT_NEAR(end.y, end.z, 1e-6f);
        EXPECT_GT(glm::length(end), 0.f) << "the last step leaves it displaced";
        EXPECT_LE(std::abs(end.x), 0.01f);
        Frames(10);
        EXPECT_EQ(camera->Position() - rest, end) << "nothing after the last step";
    }
}

// The shake draws from the runtime's one seeded source: the same seed, the same shake.
TEST_F(CameraShakeTest, TheSameSeedShakesTheSameWay) {
    auto shake = [&](uint32_t seed) {
        // Seeded before the scene loads, so that draws made during loading also repeat.
        runtime.SeedRandom(seed);
        engine::SceneObject* camera = nullptr;
        Load([&](engine::Scene& s) { (camera = &s.CreateObject("Camera"))->Add<CameraShake>(); },
             "Shake");
        Frames(1);
        const int steps = camera->Get<CameraShake>()->StepsLeft();
        // With the frame above this makes 61, more than the longest shake of 59, so the position
        // returned is the final one.
        Frames(60);
        return std::pair(steps, camera->Position());
    };
    const auto first = shake(7);
    // Exact equality holds because the same draws go through the same arithmetic.
    EXPECT_EQ(shake(7), first);
    std::vector<std::pair<int, glm::vec3>> others;
    // One differing result is enough, since a single other seed might happen to give the same
    // shake.
    for (uint32_t seed : {8u, 9u, 10u}) others.push_back(shake(seed));
    EXPECT_TRUE(std::any_of(others.begin(), others.end(), [&](const auto& o) {
        return o != first;
    })) << "other seeds shake otherwise";
}

}  // namespace
