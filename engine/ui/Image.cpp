/*
 * Registers the class under FilledWidget's table, adding no entries.
 */
#include "engine/ui/Image.h"

namespace ui {

const engine::ClassInfo& Image::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Image").Inherit(FilledWidget::Class());
    return info;
}
}  // namespace ui
