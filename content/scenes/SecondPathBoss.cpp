/*
 * Builds the second path's boss and registers the two skill effects that he refers to by name. One
 * shared builder makes both effects, each a flat disc with a damage test, a lifetime and its own
 * particles. BuildBoss takes the numbers from the boss tables, puts decisions, health and skills
 * on one object, and gives the skills child points that move with him. It reads the end panels
 * that BuildVictory stores in Parts and leaves the boss there for WireGameAgain, so it has to run
 * between those two.
 */
#include <cmath>

#include "content/scenes/CharacterBody.h"
#include "content/scenes/Layers.h"
#include "content/scenes/OverlayKit.h"
#include "content/scenes/SecondPathParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WeaponTrail.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/Volume.h"
#include "game/enemies/BossAI.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/EnemyAttackCol.h"
#include "game/enemies/SkillDamageCol.h"
#include "game/overlays/RadarBlip.h"
#include "game/player/CameraShake.h"
#include "game/state/Tags.h"
#include "game/world/KeepOnMesh.h"

namespace content::secondpath {
namespace {

using gameplay::AddSparks;
using gameplay::AddVisual;
using gameplay::Opaque;
using gameplay::Sparks;

// One patch of the ring: flames rise from it and a fan of embers runs out along the ground.
// Every patch faces away from the boss, so the ten fans read as one ring spreading outwards.
void RingFire(engine::SceneObject& root) {
    // Gravity below zero keeps the flames climbing, and an end colour with alpha 0 lets them fade
    // out instead of vanishing at once.
    Sparks flame;
    flame.burst = 14;
    flame.speed = 2.5f;
    flame.spread = 0.3f;
    flame.gravity = -1.f;
    flame.lifetime = 0.6f;
    flame.size = 0.24f;
    flame.endSize = 0.05f;
    flame.color = {1.f, 0.75f, 0.3f, 1.f};
    flame.endColor = {0.9f, 0.2f, 0.05f, 0.f};
    AddSparks(root, flame);
    engine::SceneObject& wave = root.AddChild("Wave");
    wave.layer = layers::kEffect;
    // Up: outwards, a little above the ground so that most of them fly before they skid.
    wave.localRotation = engine::SceneObject::FromEuler(78.f, 0.f, 0.f);
    Sparks embers;
    embers.burst = 40;
    embers.speed = 7.f;
    embers.spread = 0.35f;
    embers.gravity = 4.f;
    embers.lifetime = 0.55f;
    embers.size = 0.24f;
    embers.endSize = 0.08f;
    embers.color = {1.f, 0.55f, 0.2f, 1.f};
    embers.endColor = {0.8f, 0.15f, 0.05f, 0.f};
    AddSparks(wave, embers);
}

// The earth blow: a cloud of dust and stones thrown up and falling back.
void BlowDust(engine::SceneObject& root) {
    // The dust swells from 0.35 to 0.9 while its alpha falls to 0, so it thins out like a cloud.
    // Glow is off because earth gives no light.
    Sparks dust;
    dust.burst = 60;
    dust.speed = 5.5f;
    dust.spread = 0.8f;
    dust.gravity = 3.f;
    dust.radius = 1.2f;
    dust.lifetime = 1.f;
    dust.size = 0.35f;
    dust.endSize = 0.9f;
    dust.glow = false;
    dust.color = {0.6f, 0.5f, 0.38f, 0.35f};
    dust.endColor = {0.5f, 0.42f, 0.32f, 0.f};
    AddSparks(root, dust);
    engine::SceneObject& stones = root.AddChild("Stones");
    stones.layer = layers::kEffect;
    // The stones have their own child object, as their burst differs from the dust in every
    // respect: fewer, faster and with gravity 14 against 3, so they drop out of the cloud early.
    Sparks rock;
    rock.burst = 18;
    rock.speed = 9.f;
    rock.spread = 0.45f;
    rock.gravity = 14.f;
    rock.lifetime = 0.9f;
    rock.size = 0.16f;
    rock.endSize = 0.12f;
    rock.glow = false;
    rock.color = {0.85f, 0.75f, 0.6f, 1.f};
    rock.endColor = {0.55f, 0.45f, 0.35f, 0.3f};
    AddSparks(stones, rock);
}

// A skill effect: hurts the hero once where it lands, or fades unnoticed.
engine::TemplateBuilder Effect(const BossEffect& e, glm::vec4 color, bool shake,
                               void (*particles)(engine::SceneObject&)) {
    // Everything is captured by value because the builder outlives this call: it runs when the
    // template is used, not when it is defined.
    return [e, color, shake, particles](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        // The disc is two radii wide and the damage test below uses the same radius, so a changed
        // table entry moves what is seen and what hurts together.
        AddVisual(root, engine::Primitive::Cylinder, {e.radius * 2.f, 0.08f, e.radius * 2.f}, color)
            .castShadow = false;
        auto& hit = root.Add<SkillDamageCol>();
        hit.playerMask = layers::kEnemyStrikes;
        hit.radius = e.radius;
        hit.damageCount = e.damage;
        root.Add<engine::Lifetime>().seconds = e.lifetime;
        if (shake) root.Add<CameraShake>();
        particles(root);
    };
}

}  // namespace

void BuildBoss(Parts& p) {
    Context& c = p.c;
    const BossTables& t = p.boss;
    // The names are the same constants that skill1 and skill3 get below, which is what ties a
    // skill to its effect. Only the blow shakes the camera.
    c.scene.DefineTemplate(kRingEffect,
                           Effect(t.ring, {0.95f, 0.35f, 0.1f, 0.7f}, false, RingFire));
    c.scene.DefineTemplate(kBlowEffect, Effect(t.blow, {0.6f, 0.45f, 0.3f, 0.8f}, true, BlowDust));

    engine::SceneObject& boss = c.scene.CreateObject("Boss");
    // The arena's NavHandOver lists this tag, so the boss must keep it to be picked up there.
    boss.tag = std::string(Tags::boss);
    boss.layer = layers::kBoss;
    boss.localPosition = kBossWaits;
    boss.localRotation = engine::SceneObject::FromEuler(0.f, 180.f, 0.f);
    p.bossObject = &boss;
    TrackOnRadar(boss, RadarBlip::Boss);

    auto& body = boss.Add<engine::CapsuleVolume>();
    body.radius = 0.7f;
    // The capsule is centred at half its height, so it stands on the object's origin, at the
    // boss's feet.
    body.height = kBossHeight;
    body.center = {0.f, kBossHeight * 0.5f, 0.f};
    auto& animator = boss.Add<engine::Animator>();
    animator.controller = t.animation;
    boss.Add<engine::SoundSource>();
    BodyStyle look;
    look.height = kBossHeight;
    look.build = 1.45f;
    look.cloth = Opaque({0.32f, 0.08f, 0.1f});
    look.trim = Opaque({0.85f, 0.75f, 0.4f});
    look.skin = Opaque({0.55f, 0.2f, 0.18f});
    look.metal = Opaque({0.25f, 0.22f, 0.24f});
    look.blade = Opaque({0.75f, 0.75f, 0.8f});
    look.head = BodyStyle::Head::Horns;
    look.armour = true;
    look.weapon = BodyStyle::Weapon::Heavy;
    // The look must keep a weapon for which BuildBody hands back a blade: the trail and the skill
    // below both use this object.
    engine::SceneObject& sword = *BuildBody(boss, look, t.poses).blade;
    sword.name = "BossSword";

    // The decisions wait for the wake-up volume of the arena.
    auto& ai = boss.Add<BossAI>();
    ai.SetEnabled(false);
    auto& health = boss.Add<BossHealth>();
    // Both values start from the same table entry, so the boss begins at full health.
    health.bossHealth = t.health;
    health.bossRealHealth = t.health;
    health.bossDeadSound = p.sounds.roar;
    health.victoryPanel = p.victoryPanel;
    health.finallyStopPanel = p.finallyStopPanel;
    health.joystick = c.hud.joystick;

    auto& skill = boss.Add<BossSkill>();
    skill.skill1 = kRingEffect;
    skill.skill3 = kBlowEffect;
    skill.earthHit = p.sounds.thud;
    // Pointers to the ten separate fields, so that the loop can fill them by index. The order here
    // gives each field its angle, and the loop's count and the 36 degree step must match the
    // number of entries.
    engine::Ref<engine::SceneObject>* ring[] = {
        &skill.skill1Point1, &skill.skill1Point2, &skill.skill1Point3, &skill.skill1Point4,
        &skill.skill1Point5, &skill.skill1Point6, &skill.skill1Point7, &skill.skill1Point8,
        &skill.skill1Point9, &skill.skill1Point10};
    for (int i = 0; i < 10; ++i) {
        // Point 1 (i = 0) lies straight ahead on local +z and point 6 (i = 5), at 180 degrees,
        // right behind. For i = 1 and a radius of 5 the position is about x = 2.94, z = 4.05, and
        // the turn of 36 degrees below faces the point along that same line, away from the boss.
        const float a = glm::radians(36.f * static_cast<float>(i));
        engine::SceneObject& point = boss.AddChild("Skill1Point" + std::to_string(i + 1));
        point.localPosition = {t.ringRadius * std::sin(a), 0.05f, t.ringRadius * std::cos(a)};
        point.localRotation =
            engine::SceneObject::FromEuler(0.f, 36.f * static_cast<float>(i), 0.f);
        *ring[i] = &point;
    }
    engine::SceneObject& blow = boss.AddChild("Skill3Point1");
    blow.localPosition = {0.f, 0.05f, 0.6f};
    skill.skill3Point1 = &blow;

    sword.Add<engine::WeaponTrail>().length = 1.7f;
    skill.bossSword = &sword;
    // The slash's bite: the strike test of an enemy's blade, at the sword's reach.
    engine::SceneObject& hitPoint = boss.AddChild("HitPoint");
    hitPoint.localPosition = {0.f, 1.f, 1.6f};
    auto& strike = hitPoint.Add<EnemyAttackCol>();
    strike.playerMask = layers::kEnemyStrikes;
    strike.radius = t.slash.radius;
    strike.hitPoint = &hitPoint;
    strike.damageCount = t.slash.damage;
    // Inactive from the start, so that standing near the boss does not hurt; BossSkill holds the
    // reference below to reach it.
    hitPoint.SetActive(false);
    skill.hitPoint = &hitPoint;

    // This is the mesh of the scene being built here. The arena has a mesh of its own, which its
    // NavHandOver holds for the tagged boss.
    boss.Add<KeepOnMesh>().mesh = c.mesh;
}

}  // namespace content::secondpath
