#include "game/enemies/EnemyHealth.h"

#include <cmath>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/GamePlayController.h"
#include "game/state/EnemyStrikes.h"
#include "game/state/GlobalClass.h"

const engine::ClassInfo& EnemyHealth::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("EnemyHealth")
                                              .Op("EnemyTakeBlood", &EnemyHealth::EnemyTakeBlood)
                                              .Field("enemyHealth", &EnemyHealth::enemyHealth)
                                              .Field("realHealth", &EnemyHealth::realHealth)
                                              .Field("bloodPercent", &EnemyHealth::bloodPercent)
                                              .Field("enemyDead", &EnemyHealth::enemyDead)
                                              .Field("enemyBeHit", &EnemyHealth::enemyBeHit);
    return info;
}
void EnemyHealth::OnCreate() {
    anim = Object().Get<engine::Animator>();
    // Published before the first frame too, so a health bar never starts on a stale 0.
    UpdateBloodPercent();
}

void EnemyHealth::UpdateBloodPercent() {
    // A maximum of 0 or less is an authoring slip; the fraction then reads 0, never inf/NaN.
    bloodPercent = enemyHealth > 0.f ? std::trunc(realHealth) / enemyHealth : 0.f;
}

void EnemyHealth::EnemyTakeBlood(float amount) {
    realHealth -= amount;
    // The enemyDead guard keeps the kill counted once, however the body is hit afterwards.
    if (realHealth <= 0.f && !enemyDead) {
        realHealth = 0.f;
        EnemyDying();
        GlobalClass::EnemyCounter += 1;
        engine::Log("Killed Enemies are" + std::to_string(GlobalClass::EnemyCounter));
        engine::Log("Total Enemies Are_" + std::to_string(GlobalClass::TotalEnemies));
        // Equality on purpose: once extra spawned enemies push the count past the total, no
        // later kill asks for the win again.
        if (GlobalClass::EnemyCounter == GlobalClass::TotalEnemies) {
            engine::Log("Win func");
            if (GamePlayController* level = GamePlayController::Instance.Get()) level->LevWin();
        }
    }
    if (amount > 0.f) {
        enemyBeHit = true;
        EnemyStrikes::Report(Engine(), Object().Position() + glm::vec3(0.f, 2.f, 0.f), amount);
    }
}

void EnemyHealth::OnFrame() {
    UpdateBloodPercent();
    if (enemyDead) EnemyDead();
    // The knock-back waits for game time to move: a paused enemy stays where it is.
    if (enemyBeHit && Engine().Time().deltaTime > 0.f) EnemyHiting();
    if (!enemyBeHit) EnemyHit();
}

void EnemyHealth::EnemyDead() {
    // Cleared once the dying state plays, so the death animation is not entered again.
    if (InState(dying_)) SetBool(dead_, false);
}

void EnemyHealth::EnemyHiting() {
    enemyBeHit = false;
    SetBool(beAttacked_, true);
    SetBool(attack_, false);
    engine::SceneObject& self = Object();
    self.SetPosition(self.Position() - self.Forward() * kKnockBack);
}

void EnemyHealth::EnemyHit() {
    if (InState(hit_)) SetBool(beAttacked_, false);
}

void EnemyHealth::EnemyDying() {
    SetBool(dead_, true);
    SetBool(beAttacked_, false);
    enemyDead = true;
    StartSequence(DeadEffect());
    // A dying enemy must not hurt the hero with a strike window left open.
    if (engine::SceneObject* point = attackPointOne.Get()) point->SetActive(false);
    if (engine::SceneObject* point = attackPointTwo.Get()) point->SetActive(false);
    if (enemyDeadSound)
        if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(enemyDeadSound);
}

engine::Sequence EnemyHealth::DeadEffect() {
    co_await engine::Wait(kDeadEffectDelay);
    engine::Runtime& runtime = Engine();
    engine::SceneObject& self = Object();
    if (!deadEffectPrefab.empty()) {
        // Without an effect point the effect appears where the enemy stands.
        const engine::SceneObject* point = deadEffectPoint.Get();
        if (!point) point = &self;
        runtime.Spawn(deadEffectPrefab, point->Position(), point->Rotation());
    }
    self.Remove();
    // Read before the removal takes effect at the end of this frame.
    if (!coins.empty()) runtime.Spawn(coins, self.Position(), self.Rotation());
}

void EnemyHealth::SetBool(const engine::ParameterId& parameter, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(parameter, value);
}

bool EnemyHealth::InState(const engine::StateId& state) const {
    const engine::Animator* a = anim.Get();
    return a && a->IsInState(state);
}
