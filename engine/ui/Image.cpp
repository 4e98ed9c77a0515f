#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace ui {

const engine::ClassInfo& Image::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Image")
                                              .Inherit(Widget::Class())
                                              .Op("SetFillAmount", &Image::SetFillAmount)
                                              .Field("spriteName", &Image::spriteName)
                                              .Field("fillAmount", &Image::fillAmount_);
    return info;
}
const engine::ClassInfo& Image::Info() const {
    return Class();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

}  // namespace ui
