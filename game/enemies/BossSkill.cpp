/*
 * Turns the boss's clip events into spawned effects, view shake, sound and the slash's active
 * window. The four handlers registered by name share SpawnAt for placing templates and Slash for
 * the sword; only the second ring runs later, as a sequence begun by Skill1. A missing template,
 * point, trail or clip drops just its own part of the blow.
 */
#include "game/enemies/BossSkill.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Runtime.h"
#include "game/enemies/HitWeight.h"

const engine::ClassInfo& BossSkill::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("BossSkill")
                                              .Op("Skill1", &BossSkill::Skill1)
                                              .Op("Skill3", &BossSkill::Skill3)
                                              .Op("Skill2TrailStart", &BossSkill::Skill2TrailStart)
                                              .Op("Skill2TrailEnd", &BossSkill::Skill2TrailEnd);
    return info;
}

void BossSkill::OnCreate() {
    if (engine::SceneObject* sword = bossSword.Get())
        bossSwordTrail = sword->GetInChildren<engine::WeaponTrail>(true);
}

engine::SceneObject* BossSkill::RingPoint(int n) const {
    const engine::Ref<engine::SceneObject>* points[] = {
        &skill1Point1, &skill1Point2, &skill1Point3, &skill1Point4, &skill1Point5,
        &skill1Point6, &skill1Point7, &skill1Point8, &skill1Point9, &skill1Point10};
    // Points count from 1, so n = 10 reads points[9]; 0 or 11 would read outside the array. The
    // result may be null, which SpawnAt skips.
    return points[n - 1]->Get();
}

void BossSkill::SpawnAt(const std::string& effect, const engine::SceneObject* point) {
    if (point && !effect.empty()) Engine().Spawn(effect, point->Position(), point->Rotation());
}

void BossSkill::Skill1(bool isTrue) {
    if (!isTrue) return;
    for (int n : {6, 7, 8, 9, 10, 1, 2, 3, 4, 5}) SpawnAt(skill1, RingPoint(n));
    HitWeight::ShakeView(Engine(), kRingShake, 0.45f);
    StartSequence(Skill1Wait());
}

engine::Sequence BossSkill::Skill1Wait() {
    // Templates and points are read after the wait, so the second ring lands where the points are
    // then.
    co_await engine::Wait(kSecondRingDelay);
    for (int n = 1; n <= 10; ++n) SpawnAt(skill1, RingPoint(n));
    HitWeight::ShakeView(Engine(), kRingShake, 0.45f);
}

void BossSkill::Skill3(bool isSkill) {
    if (!isSkill) return;
    SpawnAt(skill3, skill3Point1.Get());
    HitWeight::ShakeView(Engine(), kEarthShake, 0.6f);
    if (earthHit)
        if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(earthHit);
}

// No timer closes the slash: the trail and hit point stay on until Skill2TrailEnd arrives with
// true.
void BossSkill::Slash(bool on) {
    if (engine::WeaponTrail* trail = bossSwordTrail.Get()) trail->SetEmitting(on);
    if (engine::SceneObject* point = hitPoint.Get()) point->SetActive(on);
}
void BossSkill::Skill2TrailStart(bool isTrue) {
    if (!isTrue) return;
    Slash(true);
    HitWeight::ShakeView(Engine(), kSlashShake, 0.25f);
}
void BossSkill::Skill2TrailEnd(bool isTrue) {
    if (isTrue) Slash(false);
}
