#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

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

    void OnFrame() override;
    engine::Sequence CloseWaitTime();

  protected:
    void Refuse();

    engine::Ref<NumLabel> buyNum;
    bool isShow = false;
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
