#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Lets a panel fire configured calls when it is shown or hidden: Events[0] when its object
// becomes active, Events[1] when it becomes inactive. What the calls do is scene wiring.
class ScreenHandler : public engine::Component {
  public:
    // One configured call: an operation of a component, by name, with its argument.
    struct Call {
        engine::Ref<engine::Component> target;
        std::string operation;
        engine::Value arg;
    };
    using EngineEvent = std::vector<Call>;

    std::vector<EngineEvent> Events;

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void Fire(size_t index);
};
