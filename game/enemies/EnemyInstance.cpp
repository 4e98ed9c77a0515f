/*
 * Answers the player's entry with effects at once and an enemy after a wait, all placed at
 * enemyInstantPoint, which a delayed call then removes. The point is looked up anew at each step,
 * and once it is gone each step does nothing.
 */
#include "game/enemies/EnemyInstance.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Runtime.h"
#include "game/state/Tags.h"

const engine::ClassInfo& EnemyInstance::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("EnemyInstance")
            .Op("DestroyInstantPoint", &EnemyInstance::DestroyInstantPoint)
            .Field("destoryTime", &EnemyInstance::destoryTime);
    return info;
}

void EnemyInstance::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    engine::SceneObject* point = enemyInstantPoint.Get();
    if (!point) return;  // the point is gone: the zone is spent
    if (!longjuanfeng.empty()) Engine().Spawn(longjuanfeng, point->Position(), point->Rotation());
    if (windSound)
        if (auto* source = Object().Get<engine::SoundSource>()) source->PlayOneShot(windSound);
    // With the defaults the enemy comes after 1 second and the point goes after 5; a destoryTime
    // shorter than kSpawnDelay would take the point away first, and no enemy would come.
    StartSequence(EnemyInstant());
    CallLater("DestroyInstantPoint", destoryTime);
}

engine::Sequence EnemyInstance::EnemyInstant() {
    co_await engine::Wait(kSpawnDelay);
    // A point removed during the wait spawns nothing.
    if (engine::SceneObject* point = enemyInstantPoint.Get())
        Engine().Spawn(enemy, point->Position(), point->Rotation());
}

void EnemyInstance::DestroyInstantPoint() {
    if (engine::SceneObject* point = enemyInstantPoint.Get()) point->Remove();
}
