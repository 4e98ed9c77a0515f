#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Widget.h"

namespace ui {

// The UI screen's extent in reference pixels. Layouts are authored on 1280×720; a window of
// another aspect keeps the reference length on its tighter side and grows the other one, so
// anchored widgets sit on the window's real edges instead of a centred 16:9 box. The window
// sets it from its size each frame; without one (headless runs) it stays 1280×720.
class UiScreen : public engine::Service {
  public:
    explicit UiScreen(engine::Runtime&) {}

    glm::vec2 size = kReferenceSize;

    // The extent for a window of `window` pixels (never below the reference on either side).
    static glm::vec2 ExtentFor(glm::vec2 window);
    // The runtime's screen extent, the reference when no window set one.
    static glm::vec2 Size(const engine::Runtime& runtime);
};

}  // namespace ui
