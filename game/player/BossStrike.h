#pragma once
#include "engine/core/Bound.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// The boss is reached by operation name, so the hero's strikes work in any scene that has a
// boss without the hero's code linking the boss's. The names are looked up again only when
// another object is struck: the same boss is struck frame after frame.
class BossStrike {
  public:
    // The boss's health on `object`, or nullptr.
    engine::Component* HealthOf(engine::SceneObject& object) {
        engine::Component* boss = health_.Get();
        if (boss && &boss->Object() == &object) return boss;
        boss = object.FindComponent("BossHealth");
        health_ = boss;
        takeBlood_ = engine::BoundOp<float>(boss, "BossTakeBlood");
        return boss;
    }
    void Strike(engine::Component& boss, float damage) {
        // A health without the operation goes by name, which says what is wrong.
        if (takeBlood_.Target() != &boss || !takeBlood_(damage))
            boss.Invoke("BossTakeBlood", damage);
    }

  private:
    engine::Ref<engine::Component> health_;
    engine::BoundOp<float> takeBlood_;
};
