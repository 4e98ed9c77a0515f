#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class PlayerHealth;

// The health-potion button and its count ("x{0}"): a press heals the hero by bloodAdd and
// starts a 4 s cooldown shown by a shrinking cover.
class BloodNum : public engine::Component {
  public:
    int bloodNumber = 0;  // potions held; the author's value is the starting count
    float bloodAdd = 30.f;

    ENGINE_CLASS_INFO();

    void BloodNumberAdd(int num);
    void OnPress();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void Show();

    engine::Ref<ui::Sprite> bloodSprite;
    float bloodCDTime = 4.f;
    bool cd_bool = false;
    float currentBloodCDTime = 0.f;
    engine::Ref<engine::BoxVolume> col;
    engine::Ref<ui::Label> bloodNum;
    engine::Ref<PlayerHealth> ph;
    engine::Ref<engine::SceneObject> player;
};
