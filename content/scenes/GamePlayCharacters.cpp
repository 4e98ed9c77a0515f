/*
 * Assembles the playable heroes, one per table entry, as inactive objects that differ in their
 * table values, look and skill effects. Each hero gets a body, sword, strike point, health, power,
 * skills, sounds and run dust, wired together by pointers to child objects made on the spot. The
 * HUD widgets a hero drives are copied out of the context while he is built, so BuildHud has to
 * run first, and the navigation mesh must be in the context too.
 */
#include <cmath>
#include <string>

#include "content/scenes/CharacterLook.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WeaponTrail.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Volume.h"
#include "engine/render/ParticleEmitter.h"
#include "game/player/AttackBossCol.h"
#include "game/player/AttackCol.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "game/player/RunDust.h"
#include "game/player/SwordTrail.h"
#include "game/state/Tags.h"
#include "game/world/KeepOnMesh.h"

namespace content::gameplay {
namespace {

constexpr float kHitRadius = 1.3f;
// The enemies' strike spheres are laid out for a hero of this radius, and the navigation mesh is
// built for agents of the same 0.4. Change it only together with those.
constexpr float kBodyRadius = 0.4f;

// Adds an empty child as a marker. Position and yaw are relative to the parent, so the point moves
// and turns with it.
engine::SceneObject& Point(engine::SceneObject& parent, std::string name, glm::vec3 at,
                           float yawDeg = 0.f) {
    engine::SceneObject& p = parent.AddChild(std::move(name));
    p.localPosition = at;
    p.localRotation = engine::SceneObject::FromEuler(0.f, yawDeg, 0.f);
    return p;
}

// The look is shared with the selection screen; the level adds the sword's trail.
void Sword(engine::SceneObject& sword) {
    sword.tag = std::string(Tags::sword);
    auto& trail = sword.Add<engine::WeaponTrail>();
    trail.length = 1.05f;
}

}  // namespace

// The index picks more than the table row: it also selects the hero's look and his skill blasts
// and bolt, so it must be the entry's place in the heroes table.
void BuildHero(Context& c, engine::SceneObject& hero, int index) {
    const HeroEntry& h = c.tables.heroes[index];
    const Sounds& s = c.sounds;
    hero.tag = std::string(Tags::player);
    hero.layer = layers::kHero;
    hero.localPosition = kHeroStart;
    hero.SetActive(false);  // the level controller activates the chosen one

    auto& body = hero.Add<engine::CapsuleVolume>();
    body.radius = kBodyRadius;
    body.height = h.height;
    // Half the height up, which puts the bottom of the capsule at the hero's origin, on the
    // ground.
    body.center = {0.f, h.height * 0.5f, 0.f};
    hero.Add<engine::Animator>().controller = c.tables.heroAnimation;
    hero.Add<engine::SoundSource>();
    // BuildCharacterLook hands back the sword object, which then gets its tag and trail.
    Sword(BuildCharacterLook(hero, h, index, CharacterMaterial(c.scene.Engine(), h),
                             c.tables.heroPoses));

    // The sword's damage point, opened and closed by the slash events.
    engine::SceneObject& hitPoint = Point(hero, "HitPoint", {0.f, 1.f, 1.1f});
    hitPoint.SetActive(false);
    // One blade, two targets: enemies and the boss, each on its own layer.
    auto setUp = [&](auto& strike, uint32_t layers) {
        strike.ignoreLayers = layers;
        strike.radius = kHitRadius;
        strike.attackEffectPrefab = kHitSpark;
        strike.hitPoint = &hitPoint;
        strike.damageCount = h.swordDamage;
    };
    setUp(hitPoint.Add<AttackCol>(), layers::kHeroStrikes);
    setUp(hitPoint.Add<AttackBossCol>(), layers::kHeroStrikesBoss);

    auto& control = hero.Add<PlayerControl>();
    control.footStep1 = s.footstep;
    control.footStep2 = s.footstep2;

    auto& health = hero.Add<PlayerHealth>();
    // Both health fields start from the same table value, as do both power fields below, so a hero
    // begins full.
    health.playerHealth = h.health;
    health.realHealth = h.health;
    health.redPanel = c.hud.redPanel;
    health.redPanelCurrentTime = 0.6f;
    health.redPanelTime = 1.f;
    health.joystick = c.hud.joystick;
    health.HealthBar = c.hud.healthBar;

    auto& power = hero.Add<PlayerPower>();
    power.playerPower = h.power;
    power.realPower = h.power;
    power.replySpeed = h.replySpeed;

    // Skill spawn points ride with the hero: a ring (skill 1), a line ahead (skill 2), a
    // fan of bolts (skill 3).
    auto& skill = hero.Add<PlayerSkill>();
    skill.skillOneEffectPrefab = kSkillOneCast;
    skill.skillOnePoint = &Point(hero, "SkillOnePoint", {0.f, 0.05f, 0.f});
    skill.skillOneDamagePrefab = SkillOneBlast(index);
    // Pointers to the separate fields, in order, so that one loop can fill them; the line and the
    // fan below do the same.
    engine::Ref<engine::SceneObject>* ring[] = {&skill.point1, &skill.point2, &skill.point3,
                                                &skill.point4, &skill.point5, &skill.point6,
                                                &skill.point7, &skill.point8};
    for (int i = 0; i < 8; ++i) {
        // Sine goes to x and cosine to z because a yaw of 0 faces +z. Point 1 is 3 units straight
        // ahead; point 3, at 90 degrees, is at x = 3 and also turned by 90, so each point faces
        // outward.
        const float a = glm::radians(45.f * static_cast<float>(i));
        *ring[i] = &Point(hero, "SkillOnePoint" + std::to_string(i + 1),
                          {3.f * std::sin(a), 0.5f, 3.f * std::cos(a)}, 45.f * i);
    }
    skill.skillTwoEffectPrefab = kSkillTwoCast;
    skill.skillTwoPoint = &Point(hero, "SkillTwoPoint", {0.f, 0.05f, 1.2f});
    skill.skillTwoDamagePrefab = SkillTwoBlast(index);
    engine::Ref<engine::SceneObject>* line[] = {&skill.skillTwoPoint1, &skill.skillTwoPoint2,
                                                &skill.skillTwoPoint3, &skill.skillTwoPoint4,
                                                &skill.skillTwoPoint5, &skill.skillTwoPoint6};
    // Spaced 1.6 apart from 2 units ahead: 2, 3.6, 5.2 and so on to 10.
    for (int i = 0; i < 6; ++i)
        *line[i] =
            &Point(hero, "SkillTwoPoint" + std::to_string(i + 1), {0.f, 0.5f, 2.f + 1.6f * i});
    skill.skillThreeEffectPrefab = SkillThreeBolt(index);
    engine::Ref<engine::SceneObject>* fan[] = {&skill.skillThreePoint1, &skill.skillThreePoint2,
                                               &skill.skillThreePoint3, &skill.skillThreePoint4,
                                               &skill.skillThreePoint5};
    // The five share one position and differ only in yaw: -30, -15, 0, 15 and 30 degrees.
    for (int i = 0; i < 5; ++i)
        *fan[i] = &Point(hero, "SkillThreePoint" + std::to_string(i + 1), {0.f, 1.f, 0.8f},
                         -30.f + 15.f * i);
    skill.skillOneMusic1 = s.skill;
    skill.skillOneMusic2 = s.hit;
    skill.playerSkillOneSound = s.cry;
    skill.skillTwoMusic = s.skill;
    skill.skillThreeMusic = s.skill;
    // BuildHud fills these slots in the order of the skills, so slot 0 belongs to skill 1.
    skill.skill1Button = c.hud.skillButtons[0];
    skill.skill2Button = c.hud.skillButtons[1];
    skill.skill3Button = c.hud.skillButtons[2];

    auto& trail = hero.Add<SwordTrail>();
    trail.hitPoint = &hitPoint;
    trail.slashThreeEffectPrefab = kSlashThreeImpact;
    trail.slashThreePoint = &Point(hero, "SlashThreePoint", {0.f, 0.05f, 1.6f});
    trail.swordHit1 = s.swish;
    trail.swordHit2 = s.swish;
    trail.earthHitMusic = s.hit;
    trail.jiaoHanSheng = s.cry;
    trail.playerDeadSound = s.cry;

    hero.Add<KeepOnMesh>().mesh = c.mesh;  // the run must not carry him through a wall

    // A low, soft puff under each footfall of a run, settling as it spreads.
    auto& dust = Point(hero, "RunDust", {0.f, 0.03f, 0.f}).Add<engine::ParticleEmitter>();
    // The emitter has no burst of its own; RunDust is handed it below with a puff of 7.
    dust.burst = 0;
    dust.lifetime = 0.9f;
    dust.speed = 1.2f;
    dust.spread = 0.9f;
    dust.gravity = 1.5f;
    // Each puff grows to more than three times its size while its alpha falls from 0.85 to 0, so
    // it thins out instead of vanishing at once.
    dust.size = 0.16f;
    dust.endSize = 0.55f;
    dust.glow = false;
    dust.color = {0.84f, 0.77f, 0.64f, 0.85f};
    dust.endColor = {0.72f, 0.66f, 0.55f, 0.f};
    auto& feet = hero.Add<RunDust>();
    feet.dust = &dust;
    feet.puff = 7;
}

// Heroes are added in table order, so a hero's place among these children follows his index in the
// table.
void BuildCharacters(Context& c) {
    for (size_t i = 0; i < c.tables.heroes.size(); ++i)
        BuildHero(c, c.allPlayers->AddChild(c.tables.heroes[i].name), static_cast<int>(i));
}

}  // namespace content::gameplay
