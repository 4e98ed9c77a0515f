/*
 * Works out each frame what the player should do next and hands it to the text line and the radar.
 * Choose finds the hero, then looks for the nearest tracked object of one kind after another and
 * stops at the first step that applies. Targets come from the radar's tracks alone, so an object
 * without a blip is never suggested.
 */
#include "game/world/WorldObjective.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "game/enemies/BossHealth.h"
#include "game/overlays/Radar.h"
#include "game/overlays/RadarBlip.h"
#include "game/state/HudPaths.h"
#include "game/state/Tags.h"
#include "game/world/KeyNum.h"
#include "game/world/NumLabel.h"
#include "game/world/Stones.h"

const engine::ClassInfo& WorldObjective::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("WorldObjective");
    return info;
}

void WorldObjective::OnCreate() {
    kn = hud::Counter<KeyNum>(Engine(), hud::kKey);
    st = hud::Counter<Stones>(Engine(), hud::kStones);
}

void WorldObjective::Choose() {
    // Cleared first, so that a return without a choice leaves no step: OnFrame then hides the line
    // and empties the radar's goal.
    step_.clear();
    target_ = nullptr;
    // The handle is kept between frames; the tag search runs again only when the hero is gone or
    // inactive.
    if (!hero_ || !hero_->ActiveInHierarchy()) hero_ = Engine().FindByTag(Tags::player);
    if (!hero_) return;
    const glm::vec3 at = hero_->Position();
    // The nearest live blip of a kind; a dead boss counts as gone.
    const auto nearest = [&](int kind) -> engine::SceneObject* {
        engine::SceneObject* best = nullptr;
        float bestDistance = 0.f;
        for (const RadarTracks::Track& track : Engine().GetService<RadarTracks>().Tracks()) {
            if (track.blip->kind != kind) continue;
            engine::SceneObject& o = *track.object;
            if (const auto* boss = o.Get<BossHealth>(); boss && boss->isDead) continue;
            const glm::vec3 d = o.Position() - at;
            // Height is left out: an offset of (3, 10, 4) gives a distance of 5.
            const float distance = glm::length(glm::vec2(d.x, d.z));
            // The first candidate is taken whatever its distance, since bestDistance starts at 0;
            // on a tie the earlier track stays.
            if (!best || distance < bestDistance) best = &o, bestDistance = distance;
        }
        return best;
    };
    const auto choose = [&](std::string_view step, engine::SceneObject* target) {
        step_ = step;
        target_ = target;
    };

    // The doors' walls run across the world: the nearest shut one is the next in the way.
    if (engine::SceneObject* door = nearest(RadarBlip::Door)) {
        const int keys = kn ? kn->keyNum : 0;
        const int stones = st ? st->stonesNum : 0;
        if (keys >= 1) return choose(kOpenDoor, door);
        if (engine::SceneObject* key = nearest(RadarBlip::Key)) return choose(kFindKey, key);
        engine::SceneObject* salesMan = nearest(RadarBlip::SalesMan);
        // Uses the shop's own unit price: 10 stones lead to the salesman, 9 to the nearest stone.
        if (salesMan && stones >= NumLabel::kStonesPerUnit) return choose(kBuyKey, salesMan);
        if (engine::SceneObject* stone = nearest(RadarBlip::Stone))
            return choose(kGatherStones, stone);
        // The text still shows here, with nothing for the radar to ring.
        return choose(kFindKey, nullptr);
    }
    if (engine::SceneObject* passage = nearest(RadarBlip::Passage))
        return choose(kPassage, passage);
    if (engine::SceneObject* boss = nearest(RadarBlip::Boss)) return choose(kBoss, boss);
}

void WorldObjective::OnFrame() {
    Choose();
    if (ui::Label* l = line.Get()) {
        l->text = step_;
        l->Object().SetActive(!step_.empty());
    }
    if (Radar* r = radar.Get()) r->goal = target_;
}
