#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace ui {

// A named picture from the UI atlas, drawn filled up to its fill amount (cooldowns, bars).
class Sprite : public Widget {
  public:
    std::string spriteName;

    static const engine::ClassInfo& Class();
    const engine::ClassInfo& Info() const override;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.f;
};

}  // namespace ui
