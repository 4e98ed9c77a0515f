/*
 * Readies an object for pointer events: creation settles its layer and fetches the UiSystem, and
 * BindPress reuses or adds the listener.
 */
#include "engine/ui/EventListener.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace ui {

const engine::ClassInfo& EventListener::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("EventListener");
    return info;
}
void EventListener::OnCreate() {
    // Only layer 0 is replaced; any other layer is kept.
    if (Object().layer == 0) Object().layer = kUiLayer;
    Engine().GetService<UiSystem>();
}

EventListener& BindPress(engine::SceneObject& object,
                         std::function<void(engine::SceneObject&, bool)> handler) {
    EventListener* listener = object.Get<EventListener>();
    if (!listener) listener = &object.Add<EventListener>();
    // An existing listener keeps its onClick.
    listener->onPress = std::move(handler);
    return *listener;
}

}  // namespace ui
