/*
 * Computes the UI extent for a window and looks up the current one.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace ui {

glm::vec2 UiScreen::ExtentFor(glm::vec2 window) {
    if (window.x <= 0.f || window.y <= 0.f) return kReferenceSize;
    const float scale = std::min(window.x / kReferenceSize.x, window.y / kReferenceSize.y);
    // A 1600×720 window has scale min(1.25, 1) = 1, giving 1600×720.
    return glm::max(window / scale, kReferenceSize);
}

glm::vec2 UiScreen::Size(const engine::Runtime& runtime) {
    const UiScreen* screen = runtime.FindService<UiScreen>();
    return screen ? screen->size : kReferenceSize;
}

}  // namespace ui
