#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

class BossHealth;
class BossAI;

// The boss's health on the HUD: the fill of the sprite on this object follows its
// bloodPercent, shown (with its frame, the sprites below it) once the boss is awake.
class BossHealthBar : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnFrame() override;

  private:
    engine::Ref<BossHealth> health_;
    engine::Ref<BossAI> ai_;
    engine::Ref<ui::Sprite> fill_;
    std::vector<engine::Ref<ui::Sprite>> sprites_;  // the bar and its frame
};
