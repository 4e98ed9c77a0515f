#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "app/bot/Steering.h"

namespace app {
namespace {

// The sword's point sweeps about 1.1 m ahead with a 1.3 m reach: in reach well before the
// enemy's own 2.5 m.
constexpr float kReach = 2.2f;
// A fight is "close" once the enemy stands and strikes.
constexpr float kEngaged = 3.5f;
// The ring and the line ahead stand the hero still for a second, with no blow to stagger an
// enemy, and land 1.5 s late: cast as the target runs in from where enemies start to chase
// (7 m), it arrives as the cast ends and into the blasts. Cast with an enemy nearer, the hero
// stands in its strikes.
constexpr float kCastFrom = 7.f;
constexpr float kCastClear = 5.f;
// Switch to another enemy only when it is clearly nearer than the one being fought.
constexpr float kRetargetMargin = 1.5f;
constexpr int kSkillHoldFrames = 3;
constexpr int kSkillMissFrames = 3;  // frames to wait for a chosen skill's button
constexpr float kTooClose = 0.5f;
constexpr float kBoltRange = 12.f;  // bolts fly 18 m; enemies beyond 7 m wander off the line
// Hurt and out of skills: run until one is ready again (the enemies give up beyond 7 m).
constexpr float kRetreatHealth = 0.45f;
constexpr float kSkillLanding = 2.f;
constexpr float kFleeFrom = 10.f;
constexpr float kKeepInside = 28.f;    // from the arena's centre
constexpr float kSkillSpacing = 0.6f;  // seconds between two skill presses
// Clumsy play.
constexpr float kClumsyReach = 1.6f;
constexpr float kClumsyAimErrorDeg = 40.f;
constexpr float kClumsyWanderChance = 0.25f;
constexpr float kClumsyHesitation = 0.8f;  // seconds in reach before the first swing

glm::vec2 Ground(glm::vec3 v) {
    return {v.x, v.z};
}

float NearestEnemy(const Sight& sight) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::vec3& e : sight.enemies)
        nearest = std::min(nearest, glm::distance(Ground(e), Ground(sight.hero)));
    return nearest;
}

glm::vec2 Rotate(glm::vec2 d, float degrees) {
    const float r = glm::radians(degrees);
    // Positive turns from +z toward +x, as the hero's yaw does.
    return {d.x * std::cos(r) + d.y * std::sin(r), -d.x * std::sin(r) + d.y * std::cos(r)};
}

}  // namespace

Bot::Bot(Hands& hands, const HudPaths& paths, bool clumsy, uint32_t seed)
    : hands_(hands), paths_(paths), clumsy_(clumsy), random_(seed) {}

void Bot::Act(const Sight& sight, float dt) {
    if (!sight.heroSeen) {
        hands_.Stick({0.f, 0.f});
        hands_.Lift();
        return;
    }
    if (clumsy_)
        ActClumsy(sight, dt);
    else
        ActWell(sight, dt);
}

const glm::vec3* Bot::PickTarget(const Sight& sight) {
    const glm::vec2 hero = Ground(sight.hero);
    const glm::vec3* nearest = nullptr;
    float nearestDistance = 0.f;
    const glm::vec3* current = nullptr;
    float currentDistance = 0.f;
    for (const glm::vec3& e : sight.enemies) {
        const float d = glm::distance(hero, Ground(e));
        if (!nearest || d < nearestDistance) nearest = &e, nearestDistance = d;
        // The enemy fought last frame is the live one closest to where it was.
        if (hasTarget_ && glm::distance(Ground(e), Ground(target_)) < 1.f)
            current = &e, currentDistance = d;
    }
    const glm::vec3* pick = nearest;
    if (current && currentDistance < nearestDistance + kRetargetMargin) pick = current;
    hasTarget_ = pick != nullptr;
    if (pick) target_ = *pick;
    return pick;
}

void Bot::Face(glm::vec2 direction) {
    // Right on top of the enemy its direction is noise: keep the last one.
    if (glm::length(direction) < kTooClose) return;
    hands_.Stick(StickFor(glm::normalize(direction)));
}

int Bot::PickSkill(const Sight& sight, float distance) const {
    if (sinceSkill_ < kSkillSpacing) return -1;
    // The bolts fly ahead at once: loosed on the way in.
    if (sight.skillReady[2] && distance <= kBoltRange) return 2;
    if (distance > kCastFrom || NearestEnemy(sight) < kCastClear) return -1;
    for (int i : {1, 0})
        if (sight.skillReady[static_cast<size_t>(i)]) return i;
    return -1;
}

bool Bot::ShouldRetreat(const Sight& sight, float nearest) {
    const bool anySkill = sight.skillReady[0] || sight.skillReady[1] || sight.skillReady[2];
    const bool hurt = sight.health >= 0.f && sight.healthMax > 0.f &&
                      sight.health <= kRetreatHealth * sight.healthMax;
    // A skill just cast has its blasts still to come around the hero: stay for them.
    if (!retreating_) {
        retreating_ = hurt && !anySkill && nearest <= kEngaged && sinceSkill_ > kSkillLanding;
    } else if (sight.skillReady[2] || (sight.skillReady[0] && sight.skillReady[1])) {
        retreating_ = false;  // armed again: back to the fight
    }
    return retreating_;
}

// Away from every enemy near enough to follow, and off the walls.
glm::vec2 Bot::FleeDirection(const Sight& sight) const {
    const glm::vec2 hero = Ground(sight.hero);
    glm::vec2 away(0.f);
    for (const glm::vec3& e : sight.enemies) {
        const glm::vec2 from = hero - Ground(e);
        const float d2 = glm::dot(from, from);
        if (d2 < kFleeFrom * kFleeFrom && d2 > 1e-6f) away += from / d2;
    }
    if (glm::length(hero) > kKeepInside) away -= glm::normalize(hero) * 0.5f;
    return away;
}

void Bot::ActWell(const Sight& sight, float dt) {
    sinceSkill_ += dt;
    const glm::vec3* target = PickTarget(sight);
    const glm::vec2 toTarget = target ? Ground(*target) - Ground(sight.hero) : glm::vec2(0.f);

    if (skillPressed_ >= 0) {
        // The finger stays on the skill a few frames, then lifts: held longer, the skill
        // would play again.
        if (target) Face(toTarget);
        const std::string& button = paths_.skillButtons[static_cast<size_t>(skillPressed_)];
        if (skillFrames_ > 0) {
            if (hands_.Hold(button)) {
                --skillFrames_;
                return;
            }
            // Blocked since it was chosen (power spent, or it went cooling): forget it.
            if (++skillMisses_ < kSkillMissFrames) return;
        }
        skillMisses_ = 0;
        hands_.Lift();
        skillPressed_ = -1;
        return;
    }

    if (!target) {
        hands_.Stick({0.f, 0.f});
        hands_.Lift();
        return;
    }
    const float d = glm::length(toTarget);
    if (ShouldRetreat(sight, d)) {
        hands_.Lift();
        const glm::vec2 away = FleeDirection(sight);
        if (glm::length(away) > 1e-4f)
            Face(away);
        else
            hands_.Stick({0.f, 0.f});  // far enough: wait for the power to come back
        return;
    }
    Face(toTarget);
    if (int skill = PickSkill(sight, d); skill >= 0) {
        skillPressed_ = skill;
        skillFrames_ = kSkillHoldFrames;
        sinceSkill_ = 0.f;
        hands_.Lift();
        return;
    }
    if (d <= kReach)
        hands_.Hold(paths_.attackButton);
    else if (!hands_.Holding().empty())
        hands_.Lift();
}

void Bot::ActClumsy(const Sight& sight, float dt) {
    const glm::vec3* target = PickTarget(sight);
    const glm::vec2 toTarget = target ? Ground(*target) - Ground(sight.hero) : glm::vec2(0.f);
    const float d = glm::length(toTarget);
    if (target && d <= kClumsyReach)
        inReach_ += dt;
    else
        inReach_ = 0.f;

    nextThought_ -= dt;
    if (nextThought_ > 0.f) return;  // slow to react: the hands stay as they were
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    nextThought_ = 0.35f + 0.3f * unit(random_);

    if (!target) {
        hands_.Stick({0.f, 0.f});
        hands_.Lift();
        return;
    }
    wandering_ = unit(random_) < kClumsyWanderChance;
    if (wandering_) {
        const float a = glm::radians(360.f * unit(random_));
        heading_ = {std::sin(a), std::cos(a)};
        hands_.Lift();
        Face(heading_);
        return;
    }
    heading_ = Rotate(glm::normalize(toTarget), kClumsyAimErrorDeg * (2.f * unit(random_) - 1.f));
    if (d > kClumsyReach) {
        hands_.Lift();
        Face(heading_);
        return;
    }
    // In reach: stands (keeping whatever facing it had), hesitates, then swings on and off.
    hands_.Stick({0.f, 0.f});
    swinging_ = inReach_ > kClumsyHesitation && !swinging_;
    if (swinging_)
        hands_.Hold(paths_.attackButton);
    else
        hands_.Lift();
}

}  // namespace app
