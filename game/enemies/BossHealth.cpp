#include "game/enemies/BossHealth.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "game/enemies/BossSkill.h"
#include "game/state/EnemyStrikes.h"

const engine::ClassInfo& BossHealth::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("BossHealth")
                                              .Op("BossTakeBlood", &BossHealth::BossTakeBlood)
                                              .Field("bossRealHealth", &BossHealth::bossRealHealth)
                                              .Field("bossHealth", &BossHealth::bossHealth)
                                              .Field("bloodPercent", &BossHealth::bloodPercent)
                                              .Field("isDead", &BossHealth::isDead);
    return info;
}

void BossHealth::OnCreate() {
    boss = Object().Get<engine::Animator>();
    bossCol = Object().Get<engine::CapsuleVolume>();
}

void BossHealth::BossTakeBlood(float amount) {
    bossRealHealth -= amount;
    if (amount > 0.f)
        EnemyStrikes::Report(Engine(), Object().Position() + glm::vec3(0.f, 3.2f, 0.f), amount);
    if (bossRealHealth > 0.f) return;
    // Overkill is clamped: 30 health less 50 damage is stored as 0, not -20, so bloodPercent
    // cannot go negative from it.
    bossRealHealth = 0.f;
    // Dies once: running the steps again would restart the death and its cry over a
    // boss already lying dead.
    if (!isDead) BossDying();
}

void BossHealth::BossDying() {
    if (engine::Animator* a = boss.Get()) a->SetBool(dead_, true);
    isDead = true;
    if (engine::CapsuleVolume* col = bossCol.Get()) col->SetEnabled(false);
    // Struck down in mid-slash, the clip never reaches the slash's end: the sword's hit point
    // would stay out and cut the hero down behind the victory panels.
    if (BossSkill* skill = Object().Get<BossSkill>()) skill->Skill2TrailEnd(true);
    if (bossDeadSound)
        if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(bossDeadSound);
    if (engine::SceneObject* panel = victoryPanel.Get()) panel->SetActive(true);
    if (engine::SceneObject* panel = finallyStopPanel.Get()) panel->SetActive(true);
    if (engine::SceneObject* stick = joystick.Get()) stick->SetActive(false);
}

void BossHealth::OnFrame() {
    // Health is cut to whole points before dividing, so 99.6 of 100 reads 0.99. A zero maximum
    // gives 0 instead of a division by zero.
    bloodPercent = bossHealth != 0.f ? std::trunc(bossRealHealth) / bossHealth : 0.f;
    if (!isDead) return;
    engine::Animator* a = boss.Get();
    // The flag is dropped only once the death state is playing; dropping it earlier could cancel
    // the transition.
    if (a && a->IsInState(deadState_)) a->SetBool(dead_, false);
}
