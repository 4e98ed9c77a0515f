/*
 * Drives one enemy's nav agent and animator from a per-frame decision. OnStart caches the handles;
 * OnFrame then picks Patrol, Chase or Attack while health lasts, and applies death and victory
 * afterwards, so the victory Stop overrides a Resume made by the patrol branch in the same frame.
 * A missing agent, animator or capsule is skipped and the rest still runs.
 */
#include "game/enemies/EnemyAI.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Runtime.h"
#include "game/enemies/EnemyHealth.h"
#include "game/state/Tags.h"

const engine::ClassInfo& EnemyAI::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("EnemyAI")
                                              .Field("chaseSpeed", &EnemyAI::chaseSpeed)
                                              .Field("wayPointIndex", &EnemyAI::wayPointIndex)
                                              .Field("victory", &EnemyAI::victory);
    return info;
}
void EnemyAI::OnStart() {
    engine::SceneObject& self = Object();
    col = self.Get<engine::CapsuleVolume>();
    anim = self.Get<engine::Animator>();
    player = Engine().FindByTag(Tags::player);
    enemy = self.Get<engine::NavAgent>();
    // Starts on patrol point 0 whatever wayPointIndex says; the index only picks the next stop.
    if (engine::NavAgent* agent = enemy.Get(); agent && !navMeshTransforms.empty())
        if (engine::SceneObject* first = navMeshTransforms[0].Get()) agent->Warp(first->Position());
    enemyTransform = &self;
    eh = self.Get<EnemyHealth>();
    if (engine::SceneObject* hero = player.Get()) ph = hero->Get<HeroHealth>();
}

void EnemyAI::OnFrame() {
    engine::SceneObject& self = Object();
    engine::NavAgent* agent = enemy.Get();
    const engine::SceneObject* hero = player.Get();
    // Without a hero there is nobody to chase: the enemy keeps to its patrol.
    const float d = hero ? glm::distance(self.Position(), hero->Position())
                         : std::numeric_limits<float>::infinity();
    // An enemy authored without a health cannot be killed, so it counts as alive.
    const float health = eh ? eh->realHealth : 1.f;
    if (health > 0.f) {
        if (d > kChaseDistance) {
            Patrol();
            if (agent) agent->Resume();
        } else {
            if (agent) agent->Stop();
            if (d > kStrikeDistance)
                Chase();
            else
                Attack();
            // Reached only with d at most 7, which the infinite distance of a missing hero
            // excludes, so hero is not null here.
            self.LookAt(hero->Position());
        }
    }
    if (health <= 0.f) {
        if (agent) agent->Stop();
        if (engine::CapsuleVolume* capsule = col.Get()) capsule->SetEnabled(false);
    }
    // A hero that is gone is not a defeated hero.
    if (const HeroHealth* health = ph.Get(); health && health->Down()) EnemyVictory();
    // Comes after EnemyVictory, which raises the animator flag again each frame the hero is down;
    // once the stand state plays, the flag therefore ends the frame false.
    if (victory) EnemyIsVictory();
}

void EnemyAI::Patrol() {
    engine::NavAgent* agent = enemy.Get();
    // Exactly 0 counts as arrived. Without an agent this falls through each time, and the index
    // advances with no movement.
    if (agent && agent->RemainingDistance() != 0.f) {
        SetFloat(speed_, 1.f);
        SetBool(attack_, false);
        SetBool(run_, false);
        return;
    }
    SetFloat(speed_, 0.f);
    SetBool(attack_, false);
    SetBool(run_, false);
    // No patrol points: the enemy stands where it is rather than index past the list.
    const int count = static_cast<int>(navMeshTransforms.size());
    if (count == 0) return;
    // With three points the index runs 0, 1, 2, 0; a single point stays at 0.
    wayPointIndex = wayPointIndex >= count - 1 ? 0 : wayPointIndex + 1;
    // A negative authored index, say -5, becomes -4 above and then 0, so the lookup stays in the
    // list.
    if (wayPointIndex < 0) wayPointIndex = 0;
    if (agent)
        if (engine::SceneObject* point = navMeshTransforms[wayPointIndex].Get())
            agent->SetDestination(point->Position());
}

void EnemyAI::Chase() {
    SetBool(run_, true);
    SetFloat(speed_, chaseSpeed);
    SetBool(attack_, false);
}

void EnemyAI::Attack() {
    // Speed and Run keep their last values; Patrol and Chase clear this flag once the hero is out
    // of reach.
    SetBool(attack_, true);
}

void EnemyAI::EnemyVictory() {
    SetBool(victory_, true);
    victory = true;
    if (engine::NavAgent* agent = enemy.Get()) agent->Stop();
}

void EnemyAI::EnemyIsVictory() {
    if (const engine::Animator* a = anim.Get(); a && a->IsInState(stand_)) SetBool(victory_, false);
}

void EnemyAI::SetBool(const engine::ParameterId& parameter, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(parameter, value);
}

void EnemyAI::SetFloat(const engine::ParameterId& parameter, float value) {
    if (engine::Animator* a = anim.Get()) a->SetFloat(parameter, value);
}
