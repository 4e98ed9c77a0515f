/*
 * Registers the label under its name, adding the text and font size to the fields its widget base
 * already describes.
 */
#include "engine/ui/Label.h"

namespace ui {

const engine::ClassInfo& Label::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Label")
                                              .Inherit(Widget::Class())
                                              .Field("text", &Label::text)
                                              .Field("fontSize", &Label::fontSize);
    return info;
}
}  // namespace ui
