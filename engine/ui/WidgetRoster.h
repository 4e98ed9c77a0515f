#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace ui {

class Widget;
class Panel;

// What a widget is, for a renderer that draws each kind its own way.
enum class WidgetKind : uint8_t { Plain, Label, Slider, Joystick, Button, Sprite, Image, Panel };

// Every live widget, kept in drawing order for the UI renderer: widgets sign in when they go
// live and out when they stop, so a frame never walks the tree. Drawing order is back to
// front: depth, then scene order (taken when the widget went live; the order of siblings is
// kept by removals and by children being added at the end).
class WidgetRoster : public engine::Service {
  public:
    struct Member {
        Widget* widget = nullptr;
        WidgetKind kind = WidgetKind::Plain;
        int depth = 0;
        std::vector<uint32_t> sceneOrder;  // sibling indices from the scene down
    };

    explicit WidgetRoster(engine::Runtime& runtime) : runtime_(runtime) {}

    void Join(Widget& widget);
    void Leave(Widget& widget);

    // The members back to front; re-sorted only when someone joined, left or changed depth.
    const std::vector<Member>& BackToFront();

    // The opacity handed down by the panels on the widget's object and its ancestors,
    // through the chain of enclosing panels found when it went live.
    static float InheritedAlpha(const Widget& widget);

  private:
    engine::Runtime& runtime_;
    std::vector<Member> members_;
    bool dirty_ = false;
};

}  // namespace ui
