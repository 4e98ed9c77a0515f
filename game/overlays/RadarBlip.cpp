/*
 * Each activation appends the blip and its object to the runtime's shared track list; deactivation
 * erases the entries holding that blip, keeping the others' order.
 */
#include "game/overlays/RadarBlip.h"

#include <algorithm>

const engine::ClassInfo& RadarBlip::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("RadarBlip").Field("kind", &RadarBlip::kind);
    return info;
}

void RadarBlip::OnActivate() {
    Engine().GetService<RadarTracks>().tracks_.push_back({this, &Object()});
}

void RadarBlip::OnDeactivate() {
    std::erase_if(Engine().GetService<RadarTracks>().tracks_,
                  [this](const RadarTracks::Track& t) { return t.blip == this; });
}
