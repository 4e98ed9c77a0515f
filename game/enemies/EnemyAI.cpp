#include "game/enemies/EnemyAI.h"

#include <glm/geometric.hpp>
#include <limits>
#include <variant>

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
    if (engine::NavAgent* agent = enemy.Get(); agent && !navMeshTransforms.empty())
        if (engine::SceneObject* first = navMeshTransforms[0].Get()) agent->Warp(first->Position());
    enemyTransform = &self;
    eh = self.Get<EnemyHealth>();
    if (engine::SceneObject* hero = player.Get()) ph = hero->FindComponent("PlayerHealth");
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
            self.LookAt(hero->Position());
        }
    }
    if (health <= 0.f) {
        if (agent) agent->Stop();
        if (engine::CapsuleVolume* capsule = col.Get()) capsule->SetEnabled(false);
    }
    if (HeroDown()) EnemyVictory();
    if (victory) EnemyIsVictory();
}

void EnemyAI::Patrol() {
    engine::NavAgent* agent = enemy.Get();
    if (agent && agent->RemainingDistance() != 0.f) {
        SetFloat("Speed", 1.f);
        SetBool("Attack", false);
        SetBool("Run", false);
        return;
    }
    SetFloat("Speed", 0.f);
    SetBool("Attack", false);
    SetBool("Run", false);
    // No patrol points: the enemy stands where it is rather than index past the list.
    const int count = static_cast<int>(navMeshTransforms.size());
    if (count == 0) return;
    wayPointIndex = wayPointIndex >= count - 1 ? 0 : wayPointIndex + 1;
    if (wayPointIndex < 0) wayPointIndex = 0;
    if (agent)
        if (engine::SceneObject* point = navMeshTransforms[wayPointIndex].Get())
            agent->SetDestination(point->Position());
}

void EnemyAI::Chase() {
    SetBool("Run", true);
    SetFloat("Speed", chaseSpeed);
    SetBool("Attack", false);
}

void EnemyAI::Attack() {
    SetBool("Attack", true);
}

void EnemyAI::EnemyVictory() {
    SetBool("Victory", true);
    victory = true;
    if (engine::NavAgent* agent = enemy.Get()) agent->Stop();
}

void EnemyAI::EnemyIsVictory() {
    if (const engine::Animator* a = anim.Get(); a && a->CurrentStateName() == "Base Layer.Stand")
        SetBool("Victory", false);
}

void EnemyAI::SetBool(const char* parameter, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(parameter, value);
}

void EnemyAI::SetFloat(const char* parameter, float value) {
    if (engine::Animator* a = anim.Get()) a->SetFloat(parameter, value);
}

bool EnemyAI::HeroDown() const {
    // By published field: this library may not depend on the hero's. A hero that is gone,
    // or a health without the field, is not a defeated hero.
    const engine::Component* health = ph.Get();
    if (!health) return false;
    const engine::FieldInfo* field = health->Info().FindField("realHealth");
    if (!field) return false;
    const engine::Value value = field->read(*health);
    const float* f = std::get_if<float>(&value);
    return f && *f <= 0.f;
}
