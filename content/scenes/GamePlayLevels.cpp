#include <string>

#include "content/scenes/CharacterBody.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Layers.h"
#include "content/scenes/OverlayKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Volume.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAnimationEvent.h"
#include "game/enemies/EnemyAttackCol.h"
#include "game/enemies/EnemyBloodPanel.h"
#include "game/enemies/EnemyHealth.h"
#include "game/overlays/RadarBlip.h"
#include "game/state/Tags.h"
#include "game/world/KeepOnMesh.h"

namespace content::gameplay {
namespace {

// Pads to two digits, so 7 gives "07" and 12 gives "12"; a number of three digits is left as it
// is.
std::string TwoDigits(size_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A strike sphere, laid out in world units whatever the enemy's size: it reaches a hero
// (body radius 0.4) anywhere from toe to toe out to 2.75 units, so beyond the striking band
// of 2.5 wherever the hero stands in it.
constexpr float kStrikeAhead = 1.2f;
constexpr float kStrikeHeight = 1.f;
// The reach follows from these numbers: sphere and hero touch when their centres are 1.2 + 0.4 =
// 1.6 apart. With the point 0.3 to the side that leaves about 1.57 forward, and 1.2 ahead makes
// roughly 2.77.
constexpr float kStrikeRadius = 1.2f;

engine::SceneObject& StrikePoint(engine::SceneObject& enemy, const char* name, float side,
                                 const EnemyKind& kind) {
    engine::SceneObject& p = enemy.AddChild(name);
    // The root's scale multiplies child positions, so dividing first cancels it: at scale 1.5 the
    // local distance ahead is 0.8, which comes out as 1.2 in the world. The scale must not be
    // zero.
    p.localPosition = glm::vec3(side, kStrikeHeight, kStrikeAhead) / kind.scale;
    p.SetActive(false);  // open only during its strike window
    auto& strike = p.Add<EnemyAttackCol>();
    strike.playerMask = layers::kEnemyStrikes;
    strike.radius = kStrikeRadius;
    // The strike is measured from the object it sits on, so moving the point moves the strike.
    strike.hitPoint = &p;
    strike.damageCount = kind.strike;
    return p;
}

// Each kind reads apart at a distance by its build, headgear, armour and weapon (levels.json).
BodyStyle EnemyStyle(const EnemyKind& kind) {
    BodyStyle style;
    style.cloth = Opaque(kind.color);
    style.trim = Opaque(kind.color * 0.45f + glm::vec3(0.05f));
    style.blade = {0.62f, 0.62f, 0.66f, 1.f};
    style.metal = Opaque(kind.metal);
    style.build = kind.build;
    style.head = kind.head;
    style.scarf = kind.scarf;
    style.armour = kind.armour;
    style.weapon = kind.weapon;
    return style;
}

}  // namespace

BodyBuild EnemyBody(const EnemyKind& kind) {
    return MakeBody(EnemyStyle(kind));
}

void BuildEnemy(engine::SceneObject& root, const EnemyKind& kind, const BodyBuild& look,
                const std::shared_ptr<const engine::AnimationController>& animation,
                const std::shared_ptr<const engine::PoseSet>& poses, const Sounds& sounds,
                std::vector<engine::Ref<engine::SceneObject>> patrol,
                const std::shared_ptr<const engine::NavMesh>& mesh) {
    root.tag = std::string(Tags::enemy);
    root.layer = layers::kEnemy;
    root.localScale = glm::vec3(kind.scale);

    auto& body = root.Add<engine::CapsuleVolume>();
    body.radius = 0.45f;
    body.height = 1.8f;
    body.center = {0.f, 0.9f, 0.f};
    root.Add<engine::Animator>().controller = animation;
    auto& agent = root.Add<engine::NavAgent>();
    agent.speed = kind.walkSpeed;
    root.Add<engine::SoundSource>();

    // Nothing follows an enemy's blade: it is drawn, and needs no object of its own.
    WearBody(root, look, poses, nullptr, false);

    engine::SceneObject& one = StrikePoint(root, "AttackPointOne", 0.3f, kind);
    engine::SceneObject& two = StrikePoint(root, "AttackPointTwo", -0.3f, kind);
    engine::SceneObject& deadPoint = root.AddChild("DeadEffectPoint");
    deadPoint.localPosition = {0.f, 0.6f, 0.f};

    auto& health = root.Add<EnemyHealth>();
    health.enemyHealth = kind.health;
    health.realHealth = kind.health;
    health.enemyDeadSound = sounds.cry;
    health.deadEffectPrefab = kDeathEffect;
    health.deadEffectPoint = &deadPoint;
    health.attackPointOne = &one;
    health.attackPointTwo = &two;
    health.coins = kCoin;

    auto& ai = root.Add<EnemyAI>();
    ai.navMeshTransforms = std::move(patrol);
    ai.chaseSpeed = kind.chaseSpeed;

    auto& events = root.Add<EnemyAnimationEvent>();
    events.attackPointOne = &one;
    events.attackPointTwo = &two;
    events.enemyAttackEffectPrefab = kEnemyStrikeSpark;

    auto& bar = root.Add<EnemyBloodPanel>();
    bar.offectY = 0.35f;
    bar.enemyBloodPanelPrefab = kHealthBar;

    // Last, so a knock-back into a wall is undone in the frame it happens.
    root.Add<KeepOnMesh>().mesh = mesh;
    TrackOnRadar(root, RadarBlip::Enemy);
}

void BuildLevels(Context& c) {
    const auto& levels = c.tables.levels;
    std::vector<BodyBuild> bodies;
    for (const EnemyKind& kind : c.tables.kinds) bodies.push_back(EnemyBody(kind));
    for (size_t li = 0; li < levels.size(); ++li) {
        const std::string name = "Level " + TwoDigits(li + 1);
        engine::SceneObject& level = c.levelObjects->AddChild(name);
        level.SetActive(false);  // the level controller activates the chosen one
        // Patrol points live apart from the level, whose children must be its enemies only.
        engine::SceneObject& points = c.waypoints->AddChild(name);
        const auto& enemies = levels[li].enemies;
        for (size_t ei = 0; ei < enemies.size(); ++ei) {
            const EnemyEntry& e = enemies[ei];
            const EnemyKind& kind = c.tables.kinds[e.kind];
            const std::string enemyName = "Enemy " + TwoDigits(ei + 1);
            engine::SceneObject& route = points.AddChild(enemyName);
            std::vector<engine::Ref<engine::SceneObject>> patrol;
            for (size_t pi = 0; pi < e.patrol.size(); ++pi) {
                engine::SceneObject& p = route.AddChild("P" + std::to_string(pi));
                p.localPosition = e.patrol[pi];
                patrol.emplace_back(&p);
            }
            engine::SceneObject& enemy = level.AddChild(enemyName + " (" + kind.name + ")");
            enemy.localPosition = e.patrol.front();
            BuildEnemy(enemy, kind, bodies[size_t(e.kind)], c.tables.enemyAnimation,
                       c.tables.enemyPoses, c.sounds, std::move(patrol), c.mesh);
        }
    }
}

}  // namespace content::gameplay
