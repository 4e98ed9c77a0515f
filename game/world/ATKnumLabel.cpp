/*
 * Registers the component's class name only, with no fields or operations.
 */
#include "game/world/ATKnumLabel.h"

const engine::ClassInfo& ATKnumLabel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("ATKnumLabel");
    return info;
}
