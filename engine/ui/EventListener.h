#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace ui {

// Press and click notifications of its object, delivered by the UiSystem. The object needs
// its own enabled collision volume (sphere or box, in UI pixels) to receive any.
class EventListener : public engine::Component {
  public:
    // true when the pointer goes down on the object, false when it lifts (wherever it is).
    std::function<void(engine::SceneObject&, bool)> onPress;
    // Released over the same object it went down on.
    std::function<void(engine::SceneObject&)> onClick;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
};

// Sets the object's press notification (replacing any previous one), adding a listener if
// the object has none.
EventListener& BindPress(engine::SceneObject& object,
                         std::function<void(engine::SceneObject&, bool)> handler);

}  // namespace ui
