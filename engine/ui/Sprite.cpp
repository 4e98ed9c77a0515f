/*
 * Registers the sprite by name, taking its described fields from FilledWidget.
 */
#include "engine/ui/Sprite.h"

namespace ui {

const engine::ClassInfo& Sprite::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("Sprite").Inherit(FilledWidget::Class());
    return info;
}
}  // namespace ui
