/*
 * Publishes the class table and carries out a click: plain callbacks first, then operations looked
 * up by name on their targets when the click happens, not when they are bound.
 */
#include "engine/ui/Button.h"

namespace ui {

const engine::ClassInfo& Button::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("Button")
                                              .Inherit(Widget::Class())
                                              .Op("Click", &Button::ClickOperation)
                                              .Field("interactable", &Button::interactable);
    return info;
}
void Button::Bind(engine::Ref<engine::Component> target, std::string operation, engine::Value arg) {
    bindings_.push_back({std::move(target), std::move(operation), std::move(arg)});
}

bool Button::Click() {
    if (!interactable || !IsLive()) return false;
    // Handlers may change the lists (or remove this button): run copies.
    const auto handlers = onClick;
    const auto bindings = bindings_;
    for (const auto& handler : handlers)
        if (handler) handler();
    // Each target is resolved just before its call, so one removed by an earlier handler or
    // binding is skipped.
    for (const Binding& b : bindings)
        if (engine::Component* target = b.target.Get())
            target->Info().Invoke(*target, b.operation, b.arg);
    // True even when both lists are empty.
    return true;
}

}  // namespace ui
