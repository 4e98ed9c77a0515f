#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/state/HudPaths.h"

class NumLabel;

// Plus and minus of the three shops: one unit more or less on the shop's quantity, with
// both prices. No upper limit; the quantity itself keeps from staying below 0. The potion
// shops change the fields directly, the key shop goes through NumAdd (the same effect).
class ShopNumButton : public engine::Component {
  public:
    void OnCreate() override;
    void OnClick();

  protected:
    ShopNumButton(std::string_view path, int units, bool throughNumAdd)
        : path_(path), units_(units), throughNumAdd_(throughNumAdd) {}

  private:
    engine::Ref<NumLabel> numText;
    std::string_view path_;
    int units_;
    bool throughNumAdd_;
};

class NumJiaButton : public ShopNumButton {
  public:
    NumJiaButton() : ShopNumButton(hud::kBloodSaleNum, 1, false) {}
    ENGINE_CLASS_INFO();
};
class NumjianButton : public ShopNumButton {
  public:
    NumjianButton() : ShopNumButton(hud::kBloodSaleNum, -1, false) {}
    ENGINE_CLASS_INFO();
};
class PowerNumJiaButton : public ShopNumButton {
  public:
    PowerNumJiaButton() : ShopNumButton(hud::kPowerSaleNum, 1, false) {}
    ENGINE_CLASS_INFO();
};
class PowernumJianButton : public ShopNumButton {
  public:
    PowernumJianButton() : ShopNumButton(hud::kPowerSaleNum, -1, false) {}
    ENGINE_CLASS_INFO();
};
class KeyNumJiaButton : public ShopNumButton {
  public:
    KeyNumJiaButton() : ShopNumButton(hud::kKeySaleNum, 1, true) {}
    ENGINE_CLASS_INFO();
};
class KeyNumJianButton : public ShopNumButton {
  public:
    KeyNumJianButton() : ShopNumButton(hud::kKeySaleNum, -1, true) {}
    ENGINE_CLASS_INFO();
};
