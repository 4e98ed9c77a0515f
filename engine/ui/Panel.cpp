#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

namespace ui {

const engine::ClassInfo& Panel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Panel")
                                              .Inherit(Widget::Class())
                                              .Op("SetAlpha", &Panel::SetAlpha)
                                              .Field("alpha", &Panel::alpha_);
    return info;
}
void Panel::SetAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f);
}

}  // namespace ui
