#include <cmath>

#include "content/scenes/CharacterBody.h"
#include "content/scenes/Layers.h"
#include "content/scenes/SecondPathParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WeaponTrail.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Volume.h"
#include "game/enemies/BossAI.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/EnemyAttackCol.h"
#include "game/enemies/SkillDamageCol.h"
#include "game/player/CameraShake.h"
#include "game/state/Tags.h"
#include "game/world/KeepOnMesh.h"
#include "game/world/Lifetime.h"

namespace content::secondpath {
namespace {

using gameplay::AddVisual;
using gameplay::Opaque;

// A skill effect: hurts the hero once where it lands, or fades unnoticed.
engine::TemplateBuilder Effect(const BossEffect& e, glm::vec4 color, bool shake) {
    return [e, color, shake](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        AddVisual(root, engine::Primitive::Cylinder, {e.radius * 2.f, 0.08f, e.radius * 2.f}, color)
            .castShadow = false;
        auto& hit = root.Add<SkillDamageCol>();
        hit.playerMask = layers::kEnemyStrikes;
        hit.radius = e.radius;
        hit.damageCount = e.damage;
        root.Add<Lifetime>().seconds = e.lifetime;
        if (shake) root.Add<CameraShake>();
    };
}

}  // namespace

void BuildBoss(Parts& p) {
    Context& c = p.c;
    const BossTables& t = p.boss;
    c.scene.DefineTemplate(kRingEffect, Effect(t.ring, {0.95f, 0.35f, 0.1f, 0.7f}, false));
    c.scene.DefineTemplate(kBlowEffect, Effect(t.blow, {0.6f, 0.45f, 0.3f, 0.8f}, true));

    engine::SceneObject& boss = c.scene.CreateObject("Boss");
    boss.tag = std::string(Tags::boss);
    boss.layer = layers::kBoss;
    boss.localPosition = kBossWaits;
    boss.localRotation = engine::SceneObject::FromEuler(0.f, 180.f, 0.f);
    p.bossObject = &boss;

    auto& body = boss.Add<engine::CapsuleVolume>();
    body.radius = 0.7f;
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
    engine::SceneObject& sword = *BuildBody(boss, look, t.poses).blade;
    sword.name = "BossSword";

    // The decisions wait for the wake-up volume of the arena.
    auto& ai = boss.Add<BossAI>();
    ai.SetEnabled(false);
    auto& health = boss.Add<BossHealth>();
    health.bossHealth = t.health;
    health.bossRealHealth = t.health;
    std::string error;
    health.bossDeadSound = engine::SoundBank::Get("roar", &error);
    health.victoryPanel = p.victoryPanel;
    health.finallyStopPanel = p.finallyStopPanel;
    health.joystick = c.hud.joystick;

    auto& skill = boss.Add<BossSkill>();
    skill.skill1 = kRingEffect;
    skill.skill3 = kBlowEffect;
    skill.earthHit = engine::SoundBank::Get("thud", &error);
    engine::Ref<engine::SceneObject>* ring[] = {
        &skill.skill1Point1, &skill.skill1Point2, &skill.skill1Point3, &skill.skill1Point4,
        &skill.skill1Point5, &skill.skill1Point6, &skill.skill1Point7, &skill.skill1Point8,
        &skill.skill1Point9, &skill.skill1Point10};
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(36.f * static_cast<float>(i));
        engine::SceneObject& point = boss.AddChild("Skill1Point" + std::to_string(i + 1));
        point.localPosition = {t.ringRadius * std::sin(a), 0.05f, t.ringRadius * std::cos(a)};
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
    hitPoint.SetActive(false);
    skill.hitPoint = &hitPoint;

    boss.Add<KeepOnMesh>().mesh = c.mesh;
}

}  // namespace content::secondpath
