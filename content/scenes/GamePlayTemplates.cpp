/*
 * Registers the scene's templates for effects, skill damage, coins, enemy health bars and enemies.
 * DefineTemplates pairs a name with a builder, a function that dresses the root object it is
 * handed; Flash, Blast and Bolt make such builders from a few numbers, and the coin, the bar and
 * the enemies have theirs written in place. Templates refer to one another by name only, as a bolt
 * does to its burst, so the small name functions are what keep a definition and its users in step.
 * The builders hold copies of what they need and no reference to the Context.
 */
#include <string>

#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Layers.h"
#include "content/scenes/OverlayKit.h"
#include "content/scenes/PickupLooks.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/Volume.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "game/enemies/EnemyBloodUI.h"
#include "game/enemies/FillBar.h"
#include "game/overlays/RadarBlip.h"
#include "game/player/CameraShake.h"
#include "game/player/SkillDamage.h"
#include "game/player/SkillDamageBoss.h"
#include "game/player/SkillEffect.h"
#include "game/world/CoinsTrigger.h"

namespace content::gameplay {

// The index is the hero's position in the heroes table and goes into the name as it is, unchecked:
// hero 0 gives "SkillOneBlast 0". DefineTemplates names its templates through these same
// functions, so a change of wording here reaches both sides.
std::string SkillOneBlast(int hero) {
    return "SkillOneBlast " + std::to_string(hero);
}
std::string SkillTwoBlast(int hero) {
    return "SkillTwoBlast " + std::to_string(hero);
}
std::string SkillThreeBolt(int hero) {
    return "SkillThreeBolt " + std::to_string(hero);
}
std::string SkillThreeBurst(int hero) {
    return "SkillThreeBurst " + std::to_string(hero);
}

// Copies the settings field by field, so a field added to Sparks has no effect until it is copied
// here too.
void AddSparks(engine::SceneObject& root, const Sparks& s) {
    auto& e = root.Add<engine::ParticleEmitter>();
    e.burst = s.burst;
    e.rate = s.rate;
    e.speed = s.speed;
    e.lifetime = s.lifetime;
    e.size = s.size;
    e.endSize = s.endSize;
    e.gravity = s.gravity;
    e.spread = s.spread;
    e.radius = s.radius;
    e.swirl = s.swirl;
    e.glow = s.glow;
    e.color = s.color;
    e.endColor = s.endColor;
}

namespace {

// A flash that shows and goes, with what flies off it.
engine::TemplateBuilder Flash(engine::Primitive shape, glm::vec3 size, glm::vec4 color,
                              float seconds, bool shake = false, Sparks sparks = {}) {
    // Captures by value, because the arguments are gone once Flash returns while the builder still
    // needs them.
    return [=](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        AddVisual(root, shape, size, color).castShadow = false;
        root.Add<engine::Lifetime>().seconds = seconds;
        // A default Sparks has a burst of 14, so leaving the argument out still gives sparks; a
        // bare flash needs both burst and rate at 0.
        if (sparks.burst > 0 || sparks.rate > 0.f) AddSparks(root, sparks);
        if (shake) root.Add<CameraShake>();  // the dust of the blow jolts
    };
}

// Damage for as long as it lasts: per frame, to every enemy (and the boss) within `radius`.
engine::TemplateBuilder Blast(float radius, float damage, float seconds, glm::vec4 color) {
    return [=](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        // The glow's size follows the damage radius: a radius of 1.6 gives 2.56 on each axis.
        AddVisual(root, engine::Primitive::Sphere, glm::vec3(radius * 1.6f), color).castShadow =
            false;
        // Enemies and the boss are struck by separate components, each with its own layers to
        // ignore. Radius, damage and effect are set alike on both, so a change to one belongs in
        // the other as well.
        auto& hit = root.Add<SkillDamage>();
        hit.ignoreLayers = layers::kHeroStrikes;
        hit.radius = radius;
        hit.damageCount = damage;
        hit.damageEffect = kSkillHit;
        auto& boss = root.Add<SkillDamageBoss>();
        boss.ignoreLayers = layers::kHeroStrikesBoss;
        boss.radius = radius;
        boss.damageCount = damage;
        boss.damageEffect = kSkillHit;
        root.Add<engine::Lifetime>().seconds = seconds;
        Sparks s;  // a swirl of the skill's colour while it bites
        s.burst = 24;
        s.rate = 80.f;
        s.speed = 3.5f;
        s.lifetime = 0.5f;
        s.size = 0.1f;
        s.gravity = -1.f;
        // Halfway from the skill's colour to white: {0.3, 0.6, 1} starts as {0.65, 0.8, 1}. The
        // end colour is the plain one at zero alpha, so the sparks deepen in colour as they fade
        // out.
        s.color = glm::vec4(glm::vec3(color) * 0.5f + 0.5f, 1.f);
        s.endColor = glm::vec4(glm::vec3(color), 0.f);
        AddSparks(root, s);
    };
}

// Flies straight ahead until it meets an enemy or a wall, then bursts.
engine::TemplateBuilder Bolt(std::string burst) {
    return [burst](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        AddVisual(root, engine::Primitive::Sphere, glm::vec3(0.45f), {0.75f, 0.35f, 1.f, 1.f})
            .castShadow = false;
        // Movement comes from the clip's root motion. The clip lasts 1 s and the bolt up to 1.5 s,
        // so without looping it would run out of clip before its time is up.
        auto& flight = root.Add<engine::AnimationPlayer>();
        flight.clip.name = "Flight";
        flight.clip.length = 1.f;
        flight.clip.loop = true;
        flight.clip.rootMotion = 12.f;
        auto& effect = root.Add<SkillEffect>();
        effect.ignoreLayers = layers::kTravellerPassesThrough;
        // This is the name of a template, not an object, so a template must be defined under
        // exactly this name.
        effect.skillEffectPrefab = burst;
        effect.radius = 0.45f;
        root.Add<engine::Lifetime>().seconds = 1.5f;  // out of range: fizzles
    };
}

}  // namespace

void DefineTemplates(Context& c) {
    engine::Scene& s = c.scene;
    const Sounds sounds = c.sounds;

    // Fields left unset in these sets keep the defaults of Sparks; red, for one, still bursts 14
    // at speed 5.
    Sparks red;
    red.color = {1.f, 0.55f, 0.4f, 1.f};
    red.endColor = {0.8f, 0.05f, 0.f, 0.f};
    Sparks blue;
    blue.burst = 10;
    blue.color = {0.8f, 0.95f, 1.f, 1.f};
    blue.endColor = {0.2f, 0.5f, 1.f, 0.f};
    Sparks dust;  // kicked up by the blow, settling
    dust.burst = 28;
    dust.speed = 4.f;
    dust.lifetime = 0.8f;
    dust.size = 0.18f;
    // Larger than the starting size, so each puff swells while its alpha runs down to zero; smoke
    // does the same.
    dust.endSize = 0.4f;
    dust.gravity = 4.f;
    dust.glow = false;
    dust.color = {0.7f, 0.62f, 0.5f, 0.6f};
    dust.endColor = {0.6f, 0.55f, 0.45f, 0.f};
    Sparks smoke;  // a body's last breath rising
    smoke.burst = 36;
    smoke.speed = 1.2f;
    smoke.lifetime = 1.3f;
    smoke.size = 0.2f;
    smoke.endSize = 0.55f;
    // Negative, so the smoke drifts up where the dust falls.
    smoke.gravity = -1.5f;
    smoke.glow = false;
    smoke.color = {0.5f, 0.48f, 0.5f, 0.55f};
    smoke.endColor = {0.3f, 0.3f, 0.32f, 0.f};
    s.DefineTemplate(kHitSpark, Flash(engine::Primitive::Sphere, glm::vec3(0.2f),
                                      {1.f, 0.9f, 0.4f, 1.f}, 0.15f, false, Sparks{}));
    s.DefineTemplate(kEnemyStrikeSpark, Flash(engine::Primitive::Sphere, glm::vec3(0.3f),
                                              {1.f, 0.3f, 0.2f, 1.f}, 0.25f, false, red));
    s.DefineTemplate(kSkillHit, Flash(engine::Primitive::Sphere, glm::vec3(0.3f),
                                      {0.6f, 0.9f, 1.f, 1.f}, 0.2f, false, blue));
    s.DefineTemplate(kSlashThreeImpact, Flash(engine::Primitive::Cylinder, {2.4f, 0.1f, 2.4f},
                                              {0.75f, 0.65f, 0.5f, 0.8f}, 0.6f, true, dust));
    s.DefineTemplate(kDeathEffect, Flash(engine::Primitive::Sphere, glm::vec3(1.4f),
                                         {0.35f, 0.35f, 0.38f, 0.5f}, 1.2f, false, smoke));
    // The two cast flashes pass no sparks and so get the default burst.
    s.DefineTemplate(kSkillOneCast, Flash(engine::Primitive::Cylinder, {6.5f, 0.05f, 6.5f},
                                          {0.3f, 0.6f, 1.f, 0.5f}, 1.6f));
    s.DefineTemplate(kSkillTwoCast, Flash(engine::Primitive::Cylinder, {1.5f, 0.05f, 1.5f},
                                          {1.f, 0.8f, 0.2f, 0.6f}, 1.6f));

    // Damage is worked out here, once, and stored in the builders: a skillDamage of 1.5 gives 9,
    // 7.5 and 15 for the three skills. A later change to the table does not reach templates
    // already defined.
    for (size_t i = 0; i < c.tables.heroes.size(); ++i) {
        const int hero = static_cast<int>(i);
        const float f = c.tables.heroes[i].skillDamage;
        s.DefineTemplate(SkillOneBlast(hero), Blast(1.6f, 6.f * f, 0.5f, {0.3f, 0.6f, 1.f, 0.6f}));
        s.DefineTemplate(SkillTwoBlast(hero), Blast(1.4f, 5.f * f, 0.6f, {1.f, 0.8f, 0.2f, 0.6f}));
        s.DefineTemplate(SkillThreeBurst(hero),
                         Blast(2.2f, 10.f * f, 0.4f, {0.75f, 0.35f, 1.f, 0.6f}));
        // Each hero's bolt carries the name of that same hero's burst, which is how the scaled
        // damage follows the shot.
        s.DefineTemplate(SkillThreeBolt(hero), Bolt(SkillThreeBurst(hero)));
    }

    // What a killed enemy leaves: picked up by walking over it.
    s.DefineTemplate(kCoin, [sounds](engine::SceneObject& root) {
        root.layer = layers::kPickup;
        auto& volume = root.Add<engine::SphereVolume>();
        volume.isTrigger = true;
        volume.radius = 0.8f;
        // Raised by 0.5, the sphere reaches from 0.3 below the coin's origin to 1.3 above it.
        volume.center = {0.f, 0.5f, 0.f};
        root.Add<engine::SoundSource>();
        auto& coin = root.Add<CoinsTrigger>();
        coin.num = kCoinsPerPickup;
        coin.coinsSound = sounds.coin;
        AddCoinLook(root, 0.55f);
        Sparks glint;  // so a coin left on the ground catches the eye
        // No opening burst, only a thin stream: 6 a second living 0.7 s leaves about four in the
        // air at once.
        glint.burst = 0;
        glint.rate = 6.f;
        glint.speed = 0.6f;
        glint.spread = 0.4f;
        glint.gravity = 0.f;
        glint.lifetime = 0.7f;
        glint.size = 0.09f;
        glint.endSize = 0.f;
        glint.color = {1.f, 0.95f, 0.6f, 1.f};
        glint.endColor = {1.f, 0.8f, 0.2f, 0.f};
        AddSparks(root, glint);
        TrackOnRadar(root, RadarBlip::Pickup);
    });

    // Sized in bar units: the enemy's panel scales it down to world size when it spawns it.
    s.DefineTemplate(kHealthBar, [](engine::SceneObject& root) {
        root.layer = layers::kEffect;
        // The backing is 4 units larger than the fill each way, which leaves a dark rim of 2 all
        // round.
        AddVisual(root, engine::Primitive::Box, {104.f, 14.f, 1.f}, {0.1f, 0.1f, 0.1f, 0.8f})
            .castShadow = false;
        engine::SceneObject& fill = root.AddChild("Fill");
        fill.layer = layers::kEffect;
        auto& sprite = fill.Add<ui::Sprite>();
        sprite.spriteName = "enemy_health";
        sprite.size = {100.f, 10.f};
        sprite.color = glm::vec4(0.f);  // a screen widget: the visual below draws it in the world
        fill.Add<EnemyBloodUI>().enemyBloodUI = &sprite;
        // Shifted along z so that the fill's face stands clear of the backing's; both boxes are 1
        // deep, and at the same depth their faces would coincide and flicker.
        auto& visual = AddVisual(fill, engine::Primitive::Box, {100.f, 10.f, 1.f},
                                 {0.85f, 0.1f, 0.1f, 1.f}, {0.f, 0.f, -0.6f});
        visual.castShadow = false;
        auto& bar = fill.Add<FillBar>();
        bar.sprite = &sprite;
        bar.visual = &visual;
    });

    // Each builder copies its kind, since the loop's reference does not outlast the pass.
    // EnemyBody runs in the capture, once per kind, so spawning an enemy reuses the finished body
    // instead of making it again.
    for (const EnemyKind& kind : c.tables.kinds)
        s.DefineTemplate(EnemyTemplate(kind),
                         [kind, sounds, anim = c.tables.enemyAnimation, poses = c.tables.enemyPoses,
                          mesh = c.mesh, body = EnemyBody(kind)](engine::SceneObject& root) {
                             // A spawned enemy guards wherever it stands: its one patrol
                             // point is itself, read where it already is in memory.
                             BuildEnemy(root, kind, body, anim, poses, sounds,
                                        {engine::Ref<engine::SceneObject>(&root)}, mesh);
                         });
}

// Built from the kind's name alone, so names must differ between kinds: two kinds sharing one
// would claim the same template.
std::string EnemyTemplate(const EnemyKind& kind) {
    return "Enemy (" + kind.name + ")";
}

}  // namespace content::gameplay
