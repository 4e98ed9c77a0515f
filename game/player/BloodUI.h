#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class PlayerHealth;

// HUD health: the sprite fills with the hero's health fraction, the text reads "73/100".
class BloodUI : public engine::Component {
  public:
    engine::Ref<ui::Sprite> bloodUI;   // on this object
    engine::Ref<ui::Label> bloodText;  // among its children
    float maxBlood = 0.f;
    float realBlood = 0.f;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    int WholeHealth() const;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerHealth> ph;
};
