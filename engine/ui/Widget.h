#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Rect.h"

namespace ui {

class Panel;

// The layout reference: every widget is placed on a 1280×720 screen, origin bottom-left.
inline constexpr glm::vec2 kReferenceSize{1280.f, 720.f};

// The layer UI objects live on (set on creation unless the scene chose another), so that the
// world's layer-masked queries can leave the interface out.
inline constexpr int kUiLayer = 5;

// The point of the reference screen a widget hangs from.
enum class Anchor { Center, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

// On a screen of `screen` reference pixels (see UiScreen); the reference screen by default.
glm::vec2 AnchorPoint(Anchor anchor, glm::vec2 screen = kReferenceSize);

// The x, y of an object's placement under its topmost ancestor (zero for a root).
glm::vec2 PlacementInRoot(const engine::SceneObject& object);

// Base of the toolkit's widgets, on objects under the UI root.
//
// Layout rule, kept simple on purpose: a widget's screen position (the centre of its rect)
// = its anchor point on the UI screen (UiScreen: the reference screen widened or heightened to
// the window's aspect) + offset + the x, y of its scene object's
// position relative to its topmost ancestor, the UI root (so moving a parent object moves all
// the widgets under it, while the root itself may sit anywhere, e.g. well away from the world's
// volumes). Scale and rotation play no part. Front-most among overlapping widgets: higher depth,
// then later in scene order. A widget that `fillsScreen` (backdrops, curtains, the hurt flash)
// covers the whole UI screen whatever its anchor and size.
class Widget : public engine::Component {
  public:
    Anchor anchor = Anchor::Center;
    glm::vec2 offset{0.f};
    glm::vec2 size{100.f, 100.f};
    int depth = 0;
    glm::vec4 color{1.f};
    bool fillsScreen = false;

    ENGINE_CLASS_INFO();

    glm::vec2 ScreenPosition() const;
    Rect ScreenRect() const;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class WidgetRoster;
    engine::Ref<Panel> panel_;  // the nearest panel on this object or above, when it went live
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace ui
