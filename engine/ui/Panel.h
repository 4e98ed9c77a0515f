#pragma once
#include "engine/ui/Widget.h"

namespace ui {

// A group of widgets with one opacity; the renderer multiplies its children by the alpha.
class Panel : public Widget {
  public:
    ENGINE_CLASS_INFO();

    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

  private:
    float alpha_ = 1.f;
};

}  // namespace ui
