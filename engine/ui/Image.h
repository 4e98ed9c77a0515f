#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace ui {

// A plain picture with a fill amount, the engine's own image widget.
class Image : public Widget {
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
