#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

class PlayerPower;

// HUD power bar: fills with the hero's power fraction.
class PowerUI : public engine::Component {
  public:
    engine::Ref<ui::Image> powerBar;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerPower> pp;
};
