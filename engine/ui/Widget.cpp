/*
 * Works out where a widget lies on the UI screen and keeps the roster informed of which widgets
 * are live. Position is summed on request from anchor, offset and placement under the root, so
 * moving any of them needs no notification. Going live joins the WidgetRoster and stopping leaves
 * it, which gives the renderer its list.
 */
#include "engine/ui/Widget.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetRoster.h"

namespace ui {

glm::vec2 AnchorPoint(Anchor anchor, glm::vec2 screen) {
    const float w = screen.x, h = screen.y;
    switch (anchor) {
        case Anchor::Center:
            return {w / 2, h / 2};
        case Anchor::TopLeft:
            return {0, h};
        case Anchor::Top:
            return {w / 2, h};
        case Anchor::TopRight:
            return {w, h};
        case Anchor::Left:
            return {0, h / 2};
        case Anchor::Right:
            return {w, h / 2};
        case Anchor::BottomLeft:
            return {0, 0};
        case Anchor::Bottom:
            return {w / 2, 0};
        case Anchor::BottomRight:
            return {w, 0};
    }
    return {w / 2, h / 2};
}

const engine::ClassInfo& Widget::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("Widget").Field("anchor", &Widget::anchor).Field("depth", &Widget::depth);
    return info;
}
glm::vec2 PlacementInRoot(const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    const glm::vec3 d = object.Position() - root->Position();
    return {d.x, d.y};
}

glm::vec2 Widget::ScreenPosition() const {
    return AnchorPoint(anchor, UiScreen::Size(Engine())) + offset + PlacementInRoot(Object());
}

Rect Widget::ScreenRect() const {
    if (fillsScreen) return Rect{{0.f, 0.f}, UiScreen::Size(Engine())};
    // A 220 by 64 widget anchored TopRight with offset (-140, -60) and no placement of its own has
    // its centre at (1140, 660) on the 1280 by 720 screen.
    return Rect::Centered(ScreenPosition(), size);
}

void Widget::OnCreate() {
    // Layer 0 counts as not chosen, so a scene cannot keep a widget on it.
    if (Object().layer == 0) Object().layer = kUiLayer;
    // Presses only reach widgets once the toolkit's dispatcher exists.
    Engine().GetService<UiSystem>();
}

void Widget::OnActivate() {
    Engine().GetService<WidgetRoster>().Join(*this);
}

void Widget::OnDeactivate() {
    if (auto* roster = Engine().FindService<WidgetRoster>()) roster->Leave(*this);
}

}  // namespace ui
