#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"

// The boss's health: no hit reaction and no kill count. At zero it dies once, showing the
// victory panels itself and hiding the joystick; the level controller is not involved.
class BossHealth : public engine::Component {
  public:
    float bossRealHealth = 100.f;
    float bossHealth = 100.f;  // the maximum; divisor of bloodPercent
    float bloodPercent = 0.f;
    engine::ClipPtr bossDeadSound;
    engine::Ref<engine::Animator> boss;
    bool isDead = false;
    engine::Ref<engine::CapsuleVolume> bossCol;
    engine::Ref<engine::SceneObject> finallyStopPanel;
    engine::Ref<engine::SceneObject> victoryPanel;
    engine::Ref<engine::SceneObject> joystick;

    ENGINE_CLASS_INFO();

    // Positive is damage; a negative amount heals without a cap.
    void BossTakeBlood(float amount);
    void BossDying();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::ParameterId dead_{"Dead"};
    engine::StateId deadState_{"Base Layer.Dead"};
};
