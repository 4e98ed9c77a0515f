#include "engine/ui/Image.h"

namespace ui {

const engine::ClassInfo& Image::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Image").Inherit(FilledWidget::Class());
    return info;
}
const engine::ClassInfo& Image::Info() const {
    return Class();
}

}  // namespace ui
