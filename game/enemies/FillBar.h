#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Visual.h"
#include "engine/ui/Sprite.h"

// A bar drawn in the world (an enemy's health above its head): its visual is as long as the
// fill of the sprite the game sets, shrinking from the right. The sprite itself is a screen
// widget, so the world shows it through this visual instead.
class FillBar : public engine::Component {
  public:
    engine::Ref<ui::Sprite> sprite;
    engine::Ref<engine::Visual> visual;
    float width = 100.f;  // at a fill of 1, in the bar's units

    ENGINE_CLASS_INFO();

    void OnFrame() override;
};
