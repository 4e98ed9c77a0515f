/*
 * Shares four panel references and one click routine among three tab classes, which differ in the
 * panel that Own() returns.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// The shop's three tabs: each shows its own number panel and hides the other two and the
// message.
class ShopTab : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> bloodSaleNumPanel;
    engine::Ref<engine::SceneObject> powerSaleNumPanel;
    engine::Ref<engine::SceneObject> keySalePanel;
    // No tab returns this one from Own(), so a click on any tab hides it.
    engine::Ref<engine::SceneObject> newsPanel;

    void OnClick();

  protected:
    // Must return one of the fields above by reference: OnClick recognises the panel to keep by
    // the field's address, and another Ref to the same panel would not match.
    virtual engine::Ref<engine::SceneObject>& Own() = 0;
};

class BloodSaleButton : public ShopTab {
  public:
    ENGINE_CLASS_INFO();

  protected:
    engine::Ref<engine::SceneObject>& Own() override { return bloodSaleNumPanel; }
};
class PowerSaleButton : public ShopTab {
  public:
    ENGINE_CLASS_INFO();

  protected:
    engine::Ref<engine::SceneObject>& Own() override { return powerSaleNumPanel; }
};
class KeySaleButton : public ShopTab {
  public:
    ENGINE_CLASS_INFO();

  protected:
    engine::Ref<engine::SceneObject>& Own() override { return keySalePanel; }
};
