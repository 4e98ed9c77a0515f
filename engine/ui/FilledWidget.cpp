/*
 * Publishes the sprite name and fill amount, and keeps amounts passed to the setter within range.
 */
#include "engine/ui/FilledWidget.h"

#include <algorithm>
#include <cmath>

namespace ui {

const engine::ClassInfo& FilledWidget::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("FilledWidget")
                                              .Inherit(Widget::Class())
                                              .Op("SetFillAmount", &FilledWidget::SetFillAmount)
                                              .Field("spriteName", &FilledWidget::spriteName)
                                              .Field("fillAmount", &FilledWidget::fillAmount_);
    return info;
}

void FilledWidget::SetFillAmount(float amount) {
    // NaN is caught first because clamp would return it unchanged; 1.7 becomes 1 and -0.2 becomes
    // 0.
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

}  // namespace ui
