#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class PlayerPower;

// On a skill button: charges the skill's power, runs its cooldown with a shrinking cover and
// a seconds counter, and blocks the button (volume off) while cooling or short of power.
class SkillCD : public engine::Component {
  public:
    float cdTime = 0.f;    // seconds
    float usePower = 0.f;  // signed: a skill costing 30 power has −30

    ENGINE_CLASS_INFO();

    // Starts the cooldown and charges the cost; ignored while one is running.
    void Click(bool canCD);

    bool Cooling() const { return cd_bool; }
    float CurrentTime() const { return currentTime; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void SetBlocked(bool blocked);
    void SetCover(float fill);
    void ShowLabel(bool shown);

    engine::Ref<ui::Sprite> sprite;
    bool cd_bool = false;
    float currentTime = 0.f;
    engine::Ref<engine::SphereVolume> col;
    engine::Ref<ui::Label> cdValue;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerPower> pPower;
};
