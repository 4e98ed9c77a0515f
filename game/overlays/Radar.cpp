/*
 * Rebuilds the marker list from the live blips each frame, then matches the child images to it.
 * Blip positions are taken relative to the hero on the ground plane, turned to the camera's
 * heading and scaled to pixels. Images are pooled by index, so one image may stand for different
 * blips from frame to frame and has its look set anew each time. With no hero the list is empty
 * and all images are hidden.
 */
#include "game/overlays/Radar.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "game/overlays/RadarBlip.h"

const engine::ClassInfo& Radar::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Radar")
                                              .Field("radius", &Radar::radius)
                                              .Field("rimPixels", &Radar::rimPixels)
                                              .Field("heroTag", &Radar::heroTag);
    return info;
}

glm::vec4 Radar::KindColor(int kind) {
    switch (kind) {
        case RadarBlip::Boss:
            return {0.75f, 0.2f, 0.95f, 1.f};
        case RadarBlip::Pickup:
            return {1.f, 0.85f, 0.2f, 1.f};
        case RadarBlip::SalesMan:
            return {0.3f, 0.95f, 0.4f, 1.f};
        case RadarBlip::Passage:
            return {0.3f, 0.85f, 1.f, 1.f};
        default:
            return {0.95f, 0.2f, 0.15f, 1.f};
    }
}

ui::Image& Radar::MarkerWidget(size_t index) {
    while (widgets_.size() <= index) {
        engine::SceneObject& child = Object().AddChild("Marker");
        child.layer = Object().layer;
        ui::Image& marker = child.Add<ui::Image>();
        marker.spriteName = "blip";
        widgets_.emplace_back(&marker);
    }
    return *widgets_[index];
}

void Radar::OnFrame() {
    markers_.clear();
    // The hero is searched for again only when the held one is gone or inactive.
    if (!hero_ || !hero_->ActiveInHierarchy()) hero_ = Engine().FindByTag(heroTag);
    if (hero_) {
        // Up on the radar is the camera's heading on the ground, right is its right.
        glm::vec2 up{0.f, 1.f};
        if (camera) {
            const glm::vec3 f = camera->Forward();
            // A camera looking straight down has almost no heading on the ground; normalizing that
            // would divide by about zero, so north stays up.
            if (glm::vec2 flat{f.x, f.z}; glm::dot(flat, flat) > 1e-6f) up = glm::normalize(flat);
        }
        const glm::vec2 right{up.y, -up.x};
        const glm::vec3 centre = hero_->Position();
        // With the defaults, 80 / 30 is about 2.67 pixels per unit: a blip 15 units away lands 40
        // pixels from the centre.
        const float scale = rimPixels / radius;
        for (const RadarBlip* blip : Engine().GetService<RadarTracks>().Blips()) {
            const glm::vec3 p = blip->Object().Position();
            const glm::vec2 rel{p.x - centre.x, p.z - centre.z};
            if (glm::dot(rel, rel) > radius * radius) continue;
            markers_.push_back(
                {blip->kind, glm::vec2{glm::dot(rel, right), glm::dot(rel, up)} * scale});
        }
    }

    const auto* disc = Object().Get<ui::Widget>();
    // Runs to the longer of the two lists: missing images are made, surplus ones hidden for later
    // use.
    for (size_t i = 0; i < widgets_.size() || i < markers_.size(); ++i) {
        if (i >= markers_.size()) {
            widgets_[i]->Object().SetActive(false);
            continue;
        }
        ui::Image& w = MarkerWidget(i);
        w.Object().SetActive(true);
        const bool boss = markers_[i].kind == RadarBlip::Boss;
        if (disc) {
            w.anchor = disc->anchor;
            w.depth = disc->depth + 1;
            w.offset = disc->offset + markers_[i].at;
        }
        w.size = glm::vec2(boss ? 14.f : 8.f);
        w.color = KindColor(markers_[i].kind);
    }
}
