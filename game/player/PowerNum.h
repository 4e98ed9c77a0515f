#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class PlayerPower;

// The power-potion button and its count ("x{0}"): a press adds powerAdd to the hero's power and
// starts a 4 s cooldown shown by a shrinking cover.
class PowerNum : public engine::Component {
  public:
    int powerNumber = 0;  // potions held; the author's value is the starting count
    float powerAdd = 30.f;

    ENGINE_CLASS_INFO();

    void PowerNumAdd(int num);
    void OnPress();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void Show();

    engine::Ref<ui::Sprite> powerSprite;
    float powerCDTime = 4.f;
    bool cd_bool = false;
    float currentPowerCDTime = 0.f;
    engine::Ref<engine::BoxVolume> col;
    engine::Ref<ui::Label> powerNum;
    engine::Ref<PlayerPower> pp;
    engine::Ref<engine::SceneObject> player;
};
