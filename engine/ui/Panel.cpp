/*
 * Bounds a panel's opacity and keeps UiSystem's panel list in step with activation. The widget
 * part goes live before the panel is listed, and the two are undone in reverse.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace ui {

const engine::ClassInfo& Panel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Panel")
                                              .Inherit(Widget::Class())
                                              .Op("SetAlpha", &Panel::SetAlpha)
                                              .Field("alpha", &Panel::alpha_)
                                              .Field("modal", &Panel::modal)
                                              .Field("framed", &Panel::framed);
    return info;
}
void Panel::SetAlpha(float alpha) {
    // std::clamp would let NaN through, so NaN becomes 0.
    alpha_ = std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f);
}

void Panel::OnActivate() {
    Widget::OnActivate();  // drawn like any widget
    // For a modal panel this can also release what is held outside it.
    Engine().GetService<UiSystem>().AddPanel(*this);
}

void Panel::OnDeactivate() {
    Engine().GetService<UiSystem>().RemovePanel(*this);
    Widget::OnDeactivate();
}

}  // namespace ui
