#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widget.h"

namespace ui {

// A clickable widget: its handlers and bound operations run when the pointer is released
// over it after going down on it, while it is interactable.
class Button : public Widget {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    ENGINE_CLASS_INFO();

    // A control binding: clicking calls `operation` of `target` through its published table
    // (an unknown name is logged by the table). A target removed since is skipped.
    void Bind(engine::Ref<engine::Component> target, std::string operation, engine::Value arg = {});

    // Runs the handlers, then the bindings, in the order added. Nothing while not
    // interactable or not live; returns whether it ran.
    bool Click();

  private:
    void ClickOperation() { Click(); }

    struct Binding {
        engine::Ref<engine::Component> target;
        std::string operation;
        engine::Value arg;
    };
    std::vector<Binding> bindings_;
};

}  // namespace ui
