/*
 * Adds a blip to the shared list on activation and erases it on deactivation; the list holds raw
 * pointers, so none may outlive its blip.
 */
#include "game/overlays/RadarBlip.h"

#include <algorithm>

const engine::ClassInfo& RadarBlip::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("RadarBlip").Field("kind", &RadarBlip::kind);
    return info;
}

void RadarBlip::OnActivate() {
    Engine().GetService<RadarTracks>().blips_.push_back(this);
}

void RadarBlip::OnDeactivate() {
    std::erase(Engine().GetService<RadarTracks>().blips_, this);
}
