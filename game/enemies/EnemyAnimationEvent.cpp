/*
 * Answers the events of an enemy's two strike clips. For each strike, the Start and End calls
 * switch its point on and off, while the plain call only spawns the effect there. The three are
 * independent, so their order is up to the clips.
 */
#include "game/enemies/EnemyAnimationEvent.h"

#include "engine/core/Runtime.h"

const engine::ClassInfo& EnemyAnimationEvent::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("EnemyAnimationEvent")
            .Op("EnemyAttackOne", &EnemyAnimationEvent::EnemyAttackOne)
            .Op("EnemyAttackTwo", &EnemyAnimationEvent::EnemyAttackTwo)
            .Op("EnemyAttackOneStart", &EnemyAnimationEvent::EnemyAttackOneStart)
            .Op("EnemyAttackOneEnd", &EnemyAnimationEvent::EnemyAttackOneEnd)
            .Op("EnemyAttackTwoStart", &EnemyAnimationEvent::EnemyAttackTwoStart)
            .Op("EnemyAttackTwoEnd", &EnemyAnimationEvent::EnemyAttackTwoEnd);
    return info;
}
namespace {
// A point that is unset or gone is ignored.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void EnemyAnimationEvent::EnemyAttackOne() {
    Effect(attackPointOne);
}
void EnemyAnimationEvent::EnemyAttackTwo() {
    Effect(attackPointTwo);
}
// While the point is active, an EnemyAttackCol on it strikes every frame, so the time until
// EnemyAttackOneEnd decides how often the hero is hit.
void EnemyAnimationEvent::EnemyAttackOneStart() {
    SetActive(attackPointOne, true);
}
void EnemyAnimationEvent::EnemyAttackOneEnd() {
    SetActive(attackPointOne, false);
}
void EnemyAnimationEvent::EnemyAttackTwoStart() {
    SetActive(attackPointTwo, true);
}
void EnemyAnimationEvent::EnemyAttackTwoEnd() {
    SetActive(attackPointTwo, false);
}

// Spawns at the point's pose when the event fires, whether or not its window is open.
void EnemyAnimationEvent::Effect(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* point = at.Get();
    // An effect left unset in the scene is simply not shown.
    if (point && !enemyAttackEffectPrefab.empty())
        Engine().Spawn(enemyAttackEffectPrefab, point->Position(), point->Rotation());
}
