#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// The boss is reached by operation name, so the hero's strikes work in any scene that has a
// boss without the hero's code linking the boss's.
inline engine::Component* BossHealthOf(const engine::SceneObject& object) {
    return object.FindComponent("BossHealth");
}
inline void StrikeBoss(engine::Component& boss, float damage) {
    boss.Invoke("BossTakeBlood", damage);
}
