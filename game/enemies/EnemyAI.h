#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Volume.h"
#include "game/state/HeroHealth.h"

class EnemyHealth;

// An ordinary enemy's decisions, re-made every frame from the distance to the hero and the
// two health values: patrol (far), chase (within 7), strike (within 2.5), dead, victorious.
class EnemyAI : public engine::Component {
  public:
    static constexpr float kChaseDistance = 7.f;
    static constexpr float kStrikeDistance = 2.5f;

    engine::Ref<engine::SceneObject> enemyTransform;  // overwritten before the first frame
    std::vector<engine::Ref<engine::SceneObject>> navMeshTransforms;  // patrol points, in order
    float chaseSpeed = 1.f;
    int wayPointIndex = 0;
    engine::Ref<engine::NavAgent> enemy;  // overwritten before the first frame
    engine::Ref<engine::CapsuleVolume> col;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::Animator> anim;
    engine::Ref<EnemyHealth> eh;
    engine::Ref<HeroHealth> ph;
    bool victory = false;

    ENGINE_CLASS_INFO();

    void Patrol();
    void Chase();
    void Attack();
    void EnemyVictory();
    void EnemyIsVictory();

    void OnStart() override;
    void OnFrame() override;

  private:
    void SetBool(const engine::ParameterId& parameter, bool value);
    void SetFloat(const engine::ParameterId& parameter, float value);

    // Shared by every enemy: one line that stays in cache however large the crowd.
    static inline const engine::ParameterId speed_{"Speed"};
    static inline const engine::ParameterId attack_{"Attack"};
    static inline const engine::ParameterId run_{"Run"};
    static inline const engine::ParameterId victory_{"Victory"};
    static inline const engine::StateId stand_{"Base Layer.Stand"};
};
