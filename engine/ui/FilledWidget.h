#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace ui {

// A picture drawn filled up to its fill amount (cooldowns, bars): what sprites and images share.
class FilledWidget : public Widget {
  public:
    std::string spriteName;

    static const engine::ClassInfo& Class();

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.f;
};

}  // namespace ui
