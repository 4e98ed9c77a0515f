/*
 * Gives the two hero number labels their class records; what they do each frame is in the NumLabel
 * template.
 */
#include "game/player/NumLabels.h"

const engine::ClassInfo& HealthNumLabel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("HealthNumLabel");
    return info;
}

const engine::ClassInfo& PowerNumLabel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PowerNumLabel");
    return info;
}
