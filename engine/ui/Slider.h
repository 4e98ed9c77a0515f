#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace ui {

// A horizontal slider, value 0..1 from its left edge to its right edge. Dragging it with the
// pointer sets the value from the pointer's x within the slider's rect.
class Slider : public Widget {
  public:
    // Called with the new value whenever it changes.
    std::vector<std::function<void(float)>> onChange;

    ENGINE_CLASS_INFO();

    float Value() const { return value_; }
    // Clamped to 0..1; listeners hear of it only when the value actually changes.
    void SetValue(float value);
    // The value under a pointer at screen x.
    float ValueAt(float screenX) const;

  private:
    float value_ = 1.f;
};

}  // namespace ui
