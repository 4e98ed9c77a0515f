/*
 * Registers the component's class name only, with no fields or operations.
 */
#include "game/world/DEFNumLabel.h"

const engine::ClassInfo& DEFNumLabel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("DEFNumLabel");
    return info;
}
