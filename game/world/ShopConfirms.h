#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class NumLabel;
class BloodNum;
class PowerNum;
class KeyNum;
class CoinsNum;
class Stones;

// What the three confirm buttons share: a refused confirm shows the message for 2 s; every
// confirm clears the chosen quantity and its price.
class ShopConfirm : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> newsPanel;

    static constexpr float kMessageTime = 2.f;

    // Hides the message; each refusal calls it 2 s later.
    void CloseWaitTime();

  protected:
    // The close is a scheduled call, not a wait of this button's: the button sits on its number
    // panel, and closing that panel would end a wait and leave the message up for good.
    void Refuse();
    static engine::ClassInfo Confirm(const char* name);

    engine::Ref<NumLabel> buyNum;
};

// Health potions, paid with coins (counter and stored total).
class SureBuyButton : public ShopConfirm {
  public:
    ENGINE_CLASS_INFO();
    void OnCreate() override;
    void OnClick();

  private:
    engine::Ref<BloodNum> bloodNum;
    engine::Ref<CoinsNum> coinsNumber;
};

// Power potions, paid with coins.
class PowerSureBuyButton : public ShopConfirm {
  public:
    ENGINE_CLASS_INFO();
    void OnCreate() override;
    void OnClick();

  private:
    engine::Ref<PowerNum> powerNum;
    engine::Ref<CoinsNum> coinsNumber;
};

// Keys, paid with stones; nothing is stored.
class KeySureBuyButton : public ShopConfirm {
  public:
    ENGINE_CLASS_INFO();
    void OnCreate() override;
    void OnClick();

  private:
    engine::Ref<KeyNum> keyNum;
    engine::Ref<Stones> stonesNumber;
};
