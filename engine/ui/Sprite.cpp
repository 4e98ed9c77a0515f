#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace ui {

const engine::ClassInfo& Sprite::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Sprite")
                                              .Inherit(Widget::Class())
                                              .Op("SetFillAmount", &Sprite::SetFillAmount)
                                              .Field("spriteName", &Sprite::spriteName)
                                              .Field("fillAmount", &Sprite::fillAmount_);
    return info;
}
const engine::ClassInfo& Sprite::Info() const {
    return Class();
}

void Sprite::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

}  // namespace ui
