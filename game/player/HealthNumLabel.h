/*
 * Holds references to the hero, his health and a label, filled on creation and used each frame to
 * write one number.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

class PlayerHealth;

// Shows the hero's maximum health.
class HealthNumLabel : public engine::Component {
  public:
    engine::Ref<ui::Label> healthNumLabel;  // on this object

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerHealth> ph;
};
