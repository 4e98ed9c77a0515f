/*
 * Places health bars and feeds radars in one late pass over lists that their owners fill. Bars are
 * set first; then each radar goes through BeginMarkers, a Mark for each track if it has a hero,
 * and EndMarkers.
 */
#include "game/overlays/HudFollow.h"

#include <algorithm>

#include "game/overlays/Radar.h"
#include "game/overlays/RadarBlip.h"
#include "game/state/Tags.h"

HudFollow::HudFollow(engine::Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(engine::Phase::Late, [this] { Pass(); });
}

// The record keeps pointers into the owner's fields, so a changed offset shows on the next pass,
// and the owner must call RemoveBar before those fields go away.
void HudFollow::AddBar(const void* owner, engine::SceneObject& target, Bar bar) {
    followers_.push_back({owner, &target, bar});
}

void HudFollow::RemoveBar(const void* owner) {
    // Order does not matter among bars: the last one fills the gap.
    auto it = std::find_if(followers_.begin(), followers_.end(),
                           [&](const Follower& f) { return f.owner == owner; });
    if (it == followers_.end()) return;
    *it = followers_.back();
    followers_.pop_back();
}

void HudFollow::AddRadar(Radar& radar) {
    radars_.push_back(&radar);
}

void HudFollow::RemoveRadar(Radar& radar) {
    std::erase(radars_, &radar);
}

void HudFollow::Pass() {
    if (!followers_.empty()) {
        // The main camera, looked up again only once it is gone.
        if (!camera_ || !camera_->ActiveInHierarchy())
            camera_ = runtime_.FindByTag(Tags::playerCamera);
        const engine::SceneObject* camera = camera_.Get();
        // Without a camera the bars still follow their targets but keep the rotation they had.
        const glm::quat facing = camera ? camera->Rotation() : glm::quat();
        for (const Follower& f : followers_) {
            engine::SceneObject* bar = f.bar.bar->Get();
            if (!bar) continue;
            const glm::vec3 at = f.target->Position();
            bar->SetPosition({at.x + *f.bar.x, at.y + *f.bar.lift + *f.bar.y, at.z + *f.bar.z});
            if (camera) bar->SetRotation(facing);
        }
    }

    if (radars_.empty()) return;
    showing_.clear();
    for (Radar* radar : radars_)
        if (radar->BeginMarkers()) showing_.push_back(radar);
    if (!showing_.empty())
        for (const RadarTracks::Track& track : runtime_.GetService<RadarTracks>().Tracks()) {
            const glm::vec3 at = track.object->Position();
            for (Radar* radar : showing_) radar->Mark(track.blip->kind, at);
        }
    // Runs for radars without a hero too, so that markers left from an earlier frame are switched
    // off.
    for (Radar* radar : radars_) radar->EndMarkers();
}
