#pragma once
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

namespace ui {

// A key that presses this object's widget as a finger would (press on key down, release and
// click on key up), for keyboards and gamepads. A blocked or covered widget ignores it.
class KeyShortcut : public engine::Component {
  public:
    std::string key;  // engine::Input key name: "space", "1", "escape", …
    // Or an engine::Input action ("attack"): every key bound to it, as the bindings stand.
    std::string action;

    // The keys it answers to now.
    std::span<const std::string> Keys(const engine::Input& input) const;

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class UiSystem;
    engine::Ref<engine::SceneObject> held_;
};

}  // namespace ui
