#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

// An ordinary enemy's health: hit reactions with their knock-back, the killing blow that
// counts the kill (once) and may win the level, and the death effect that leaves a coin drop.
class EnemyHealth : public engine::Component {
  public:
    float enemyHealth = 100.f;  // maximum; divisor of bloodPercent
    float realHealth = 100.f;
    float bloodPercent = 0.f;
    engine::ClipPtr enemyDeadSound;
    bool enemyDead = false;
    engine::Ref<engine::Animator> anim;
    bool enemyBeHit = false;
    std::string deadEffectPrefab;  // template
    engine::Ref<engine::SceneObject> deadEffectPoint;
    engine::Ref<engine::SceneObject> attackPointOne;
    engine::Ref<engine::SceneObject> attackPointTwo;
    std::string coins;  // template of the coin drop

    static constexpr float kKnockBack = 0.5f;
    static constexpr float kDeadEffectDelay = 2.f;

    ENGINE_CLASS_INFO();

    // Positive is damage. The only way damage reaches an enemy.
    void EnemyTakeBlood(float amount);

    void EnemyDying();
    void EnemyDead();
    void EnemyHiting();
    void EnemyHit();
    engine::Sequence DeadEffect();

    void OnCreate() override;
    void OnFrame() override;

  private:
    void UpdateBloodPercent();
    void SetBool(const engine::ParameterId& parameter, bool value);
    bool InState(const engine::StateId& state) const;

    // Shared by every enemy: one line that stays in cache however large the crowd.
    static inline const engine::ParameterId dead_{"Dead"};
    static inline const engine::ParameterId beAttacked_{"BeAttacked"};
    static inline const engine::ParameterId attack_{"Attack"};
    static inline const engine::StateId dying_{"Base Layer.Dying"};
    static inline const engine::StateId hit_{"Base Layer.Hit"};
};
