/*
 * Turns world positions into images laid over a disc on the HUD. While the radar is active it is
 * signed in with HudFollow, which drives it each frame. BeginMarkers drops the last results and
 * fixes the centre, heading and scale; Mark relies on these to keep what falls within the rim;
 * EndMarkers adds the goal and matches the widgets to the markers.
 */
#include "game/overlays/Radar.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "game/overlays/HudFollow.h"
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
        case RadarBlip::Door:
            return {0.86f, 0.76f, 0.48f, 1.f};
        case RadarBlip::Key:
            return {1.f, 0.93f, 0.45f, 1.f};
        case RadarBlip::Stone:
            return {0.72f, 0.75f, 0.85f, 1.f};
        // A kind without a case of its own is drawn red.
        default:
            return {0.95f, 0.2f, 0.15f, 1.f};
    }
}

namespace {

// How a kind is drawn: the things that open the way on by their own icons, the rest as dots.
struct MarkerLook {
    const char* sprite;
    float size;  // reference pixels
};

MarkerLook LookOf(int kind) {
    switch (kind) {
        case RadarBlip::Boss:
            return {"blip", 14.f};
        case RadarBlip::Passage:
            return {"blip", 12.f};
        case RadarBlip::SalesMan:
            return {"blip", 11.f};
        case RadarBlip::Door:
            return {"lock", 15.f};
        case RadarBlip::Key:
            return {"Key", 15.f};
        case RadarBlip::Stone:
            return {"Stones", 11.f};
        default:
            return {"blip", 8.f};
    }
}

}  // namespace

// Grows the pool until `index` exists. Widgets are hidden rather than removed when idle, so the
// pool stays as large as the busiest frame needed.
ui::Image& Radar::MarkerWidget(size_t index) {
    while (widgets_.size() <= index) {
        engine::SceneObject& child = Object().AddChild("Marker");
        child.layer = Object().layer;
        widgets_.emplace_back(&child.Add<ui::Image>());
    }
    return *widgets_[index];
}

// The ring is built the first time there is a goal to show; after that it is only switched on and
// off.
void Radar::ShowGoal(const ui::Widget* disc) {
    if (!goalAt_ && !goalWidget_) return;
    if (!goalWidget_) {
        engine::SceneObject& child = Object().AddChild("Goal");
        child.layer = Object().layer;
        ui::Image& ring = child.Add<ui::Image>();
        ring.spriteName = "goal";
        ring.size = glm::vec2(28.f);
        ring.color = {1.f, 0.95f, 0.7f, 1.f};
        goalWidget_ = &ring;
    }
    ui::Image& ring = *goalWidget_;
    ring.Object().SetActive(goalAt_.has_value());
    if (goalAt_ && disc) {
        ring.anchor = disc->anchor;
        // Markers sit one above the disc, so two above keeps the ring over them.
        ring.depth = disc->depth + 2;
        ring.offset = disc->offset + *goalAt_;
    }
}

void Radar::OnActivate() {
    Engine().GetService<HudFollow>().AddRadar(*this);
}

void Radar::OnDeactivate() {
    Engine().GetService<HudFollow>().RemoveRadar(*this);
}

bool Radar::BeginMarkers() {
    markers_.clear();
    goalAt_.reset();
    if (!hero_ || !hero_->ActiveInHierarchy()) hero_ = Engine().FindByTag(heroTag);
    centred_ = static_cast<bool>(hero_);
    // Leaves the previous centre and heading in place, which is why EndMarkers checks centred_
    // before using them for the goal.
    if (!centred_) return false;
    // Up on the radar is the camera's heading on the ground, right is its right.
    up_ = {0.f, 1.f};
    if (camera) {
        const glm::vec3 f = camera->Forward();
        // A camera looking straight down or up has almost no heading on the ground, and
        // normalizing that would be meaningless, so +z stays up.
        if (glm::vec2 flat{f.x, f.z}; glm::dot(flat, flat) > 1e-6f) up_ = glm::normalize(flat);
    }
    // A quarter turn clockwise from up: with up at (0, 1) right is (1, 0), and with up at (1, 0)
    // it is (0, -1).
    right_ = {up_.y, -up_.x};
    centre_ = hero_->Position();
    // The defaults give 80 / 30, about 2.67 pixels per world unit, so a blip 15 units ahead lies
    // 40 pixels above the centre. The radius must not be zero.
    scale_ = rimPixels / radius;
    return true;
}

void Radar::EndMarkers() {
    if (const engine::SceneObject* target = goal.Get();
        centred_ && target && target->ActiveInHierarchy()) {
        const glm::vec2 at = OnRadar(target->Position());
        const float far = glm::length(at);
        // Beyond the rim only the length is cut and the direction kept: (120, 160) is 200 long, so
        // with a rim of 80 it becomes (48, 64).
        goalAt_ = far > rimPixels ? at * (rimPixels / far) : at;
    }

    const auto* disc = Object().Get<ui::Widget>();
    // Runs over the longer of the two lists: spare widgets are hidden, and missing ones are made
    // one at a time by MarkerWidget.
    for (size_t i = 0; i < widgets_.size() || i < markers_.size(); ++i) {
        if (i >= markers_.size()) {
            widgets_[i]->Object().SetActive(false);
            continue;
        }
        ui::Image& w = MarkerWidget(i);
        w.Object().SetActive(true);
        if (disc) {
            w.anchor = disc->anchor;
            w.depth = disc->depth + 1;
            w.offset = disc->offset + markers_[i].at;
        }
        // Set afresh each frame, because widget i goes with the i-th marker and may stand for
        // another kind than before.
        const MarkerLook look = LookOf(markers_[i].kind);
        w.spriteName = look.sprite;
        w.size = glm::vec2(look.size);
        w.color = KindColor(markers_[i].kind);
    }
    ShowGoal(disc);
}
