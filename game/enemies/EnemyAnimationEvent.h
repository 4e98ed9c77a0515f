#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Receives the strike clips' events: opens and closes the two strike windows (by activating
// the strike volumes) and throws the strike effect.
class EnemyAnimationEvent : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> attackPointOne;
    engine::Ref<engine::SceneObject> attackPointTwo;
    std::string enemyAttackEffectPrefab;  // template

    ENGINE_CLASS_INFO();

    void EnemyAttackOne();
    void EnemyAttackTwo();
    void EnemyAttackOneStart();
    void EnemyAttackOneEnd();
    void EnemyAttackTwoStart();
    void EnemyAttackTwoEnd();

  private:
    void Effect(const engine::Ref<engine::SceneObject>& at);
};
