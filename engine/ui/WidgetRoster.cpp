#include "engine/ui/WidgetRoster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace ui {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// Most specific first: a button is drawn as a button whatever else it derives from.
WidgetKind KindOf(const Widget& w) {
    if (dynamic_cast<const Label*>(&w)) return WidgetKind::Label;
    if (dynamic_cast<const Slider*>(&w)) return WidgetKind::Slider;
    if (dynamic_cast<const Joystick*>(&w)) return WidgetKind::Joystick;
    if (dynamic_cast<const Button*>(&w)) return WidgetKind::Button;
    if (dynamic_cast<const Sprite*>(&w)) return WidgetKind::Sprite;
    if (dynamic_cast<const Image*>(&w)) return WidgetKind::Image;
    if (dynamic_cast<const Panel*>(&w)) return WidgetKind::Panel;
    return WidgetKind::Plain;
}

Panel* NearestPanel(const engine::SceneObject* object) {
    for (; object; object = object->Parent())
        if (Panel* panel = object->Get<Panel>()) return panel;
    return nullptr;
}

// The persistent scene's widgets come after the active scene's, as the runtime lists them.
std::vector<uint32_t> SceneOrder(const engine::SceneObject& object, engine::Runtime& runtime) {
    std::vector<uint32_t> path;
    const engine::SceneObject* o = &object;
    for (; o->Parent(); o = o->Parent()) path.push_back(static_cast<uint32_t>(o->SiblingIndex()));
    uint32_t root = 0;
    if (const engine::Scene* scene = o->GetScene()) {
        // From the back: what joins is most often what was just spawned, at the end of a
        // list that holds the whole crowd.
        const auto& roots = scene->Roots();
        root = static_cast<uint32_t>(roots.size());
        for (uint32_t i = root; i-- > 0;)
            if (roots[i].get() == o) {
                root = i;
                break;
            }
    }
    path.push_back(root);
    path.push_back(o->GetScene() == &runtime.PersistentScene() ? 1u : 0u);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void WidgetRoster::Join(Widget& widget) {
    if (widget.rosterSlot_ != kNone) return;
    // A panel's own alpha counts for the widgets on its object; above it, the next panel up.
    widget.panel_ = NearestPanel(&widget.Object());
    // A widget can join before the panel above it does, so the panel's outward link is resolved
    // here too, or InheritedAlpha would stop short at that panel.
    if (Panel* panel = widget.panel_.Get(); panel && !panel->outerResolved_) {
        panel->outer_ = NearestPanel(panel->Object().Parent());
        panel->outerResolved_ = true;
    }
    if (auto* self = dynamic_cast<Panel*>(&widget)) {
        self->outer_ = NearestPanel(self->Object().Parent());
        self->outerResolved_ = true;
    }
    widget.rosterSlot_ = static_cast<uint32_t>(members_.size());
    members_.push_back(
        {&widget, KindOf(widget), widget.depth, SceneOrder(widget.Object(), runtime_)});
    dirty_ = true;
}

void WidgetRoster::Leave(Widget& widget) {
    if (widget.rosterSlot_ == kNone) return;
    // Erasing here would shift later members and make their rosterSlot_ wrong, so the entry stays
    // as a null until the next BackToFront.
    members_[widget.rosterSlot_].widget = nullptr;
    widget.rosterSlot_ = kNone;
    dirty_ = true;
}

const std::vector<WidgetRoster::Member>& WidgetRoster::BackToFront() {
    for (Member& m : members_) {
        if (m.widget && m.widget->depth != m.depth) {
            m.depth = m.widget->depth;
            dirty_ = true;
        }
    }
    // Leave sets dirty_, so a clean list holds no null widgets.
    if (!dirty_) return members_;
    std::erase_if(members_, [](const Member& m) { return m.widget == nullptr; });
    std::stable_sort(members_.begin(), members_.end(), [](const Member& a, const Member& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.sceneOrder < b.sceneOrder;
    });
    // Compacting and sorting moved the members, so their slots must be rewritten before anyone
    // leaves.
    for (size_t i = 0; i < members_.size(); ++i)
        members_[i].widget->rosterSlot_ = static_cast<uint32_t>(i);
    dirty_ = false;
    return members_;
}

float WidgetRoster::InheritedAlpha(const Widget& widget) {
    float alpha = 1.f;
    // A panel at 0.5 inside another at 0.5 gives 0.25; a widget under no panel gets 1.
    for (const Panel* p = widget.panel_.Get(); p; p = p->outer_.Get()) alpha *= p->Alpha();
    return alpha;
}

}  // namespace ui
