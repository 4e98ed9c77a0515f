#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace ui {

// A key that presses this object's widget as a finger would (press on key down, release and
// click on key up), for keyboards and gamepads. A blocked or covered widget ignores it.
class KeyShortcut : public engine::Component {
  public:
    std::string key;  // engine::Input key name: "space", "1", "escape", …

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class UiSystem;
    engine::Ref<engine::SceneObject> held_;
};

}  // namespace ui
