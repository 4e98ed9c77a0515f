#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Input;
}

// The keys of a control on a small pill beside it, as the bindings stand: "Space · A". It
// follows a rebinding made while it is up, the pill as wide as the text.
class KeyHint : public engine::Component {
  public:
    std::string action;  // the engine::Input action
    engine::Ref<ui::Label> label;
    engine::Ref<ui::Sprite> pill;

    ENGINE_CLASS_INFO();

    void OnFrame() override;

    // The action's first key and first pad button: "Space · A", "P · Start".
    static std::string TextFor(const engine::Input& input, std::string_view action);
    // The pill's size for `text` at `fontSize`.
    static glm::vec2 PillSize(std::string_view text, float fontSize);

  private:
    int shown_ = -1;  // the bindings version shown
};
