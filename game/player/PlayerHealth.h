#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "game/state/HeroHealth.h"

// The hero's health on a fixed 0..100 scale: the red flash on damage, the dying steps that
// fail the level (once), and the victory pose.
class PlayerHealth : public HeroHealth {
  public:
    static constexpr const char* kFailMessage = "Better Luck Next Time...";

    float playerHealth = 100.f;  // only a divisor and a displayed number; the cap is 100
    float realHealth = 100.f;
    float bloodPercent = 0.f;
    engine::Ref<engine::Animator> a;
    bool playerDead = false;
    engine::Ref<engine::SceneObject> redPanel;
    engine::Ref<ui::Panel> redPanelUI;
    float redPanelCurrentTime = 0.f;
    float redPanelTime = 1.f;
    engine::Ref<engine::SceneObject> joystick;
    bool victory = false;
    engine::Ref<ui::Image> HealthBar;

    ENGINE_CLASS_INFO();

    // Negative is damage, positive heals; clamped and checked for death in the next frame.
    void TakeBlood(float amount) override;
    float Health() const override { return realHealth; }
    void Victory();
    void PlayerDying();
    void PlayerDead();
    void VictoryEnd();

    void OnCreate() override;
    void OnFrame() override;

  private:
    void SetBool(const engine::ParameterId& parameter, bool value);

    engine::ParameterId dead_{"Dead"};
    engine::ParameterId attack_{"Attack"};
    engine::ParameterId victory_{"Victory"};
    engine::StateId dying_{"Base Layer.Dying"};
    engine::StateId victoryState_{"Base Layer.Victory"};
};
