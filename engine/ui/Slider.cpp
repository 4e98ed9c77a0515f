/*
 * Holds a value in 0..1, tells listeners when it changes and maps a screen x to a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace ui {

const engine::ClassInfo& Slider::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Slider")
                                              .Inherit(Widget::Class())
                                              .Op("SetValue", &Slider::SetValue)
                                              .Field("value", &Slider::value_);
    return info;
}
void Slider::SetValue(float value) {
    value = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
    if (value == value_) return;
    value_ = value;
    // A listener may add listeners; only the ones present now hear this change.
    const size_t n = onChange.size();
    // The size is read again each pass because a listener may also remove some.
    for (size_t i = 0; i < n && i < onChange.size(); ++i)
        if (auto listener = onChange[i]) listener(value_);
}

float Slider::ValueAt(float screenX) const {
    const Rect r = ScreenRect();
    const float width = r.Size().x;
    // With a rect from x 100 to 300, screen x 150 gives 0.25; a rect without width keeps the
    // current value.
    return width > 0.f ? std::clamp((screenX - r.min.x) / width, 0.f, 1.f) : value_;
}

}  // namespace ui
