/*
 * Declares a label component that keeps handles to the hero, its power and the text it writes,
 * filled in OnCreate and read in OnFrame.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

// A forward declaration is enough for the handle; the source file includes the full type to read
// its field.
class PlayerPower;

// Shows the hero's maximum power.
class PowerNumLabel : public engine::Component {
  public:
    engine::Ref<ui::Label> powerNumLabel;  // on this object

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerPower> pp;
};
