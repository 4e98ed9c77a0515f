/*
 * Converts points between window pixels and the UI's reference pixels, using one scale for both
 * axes and flipping y.
 */
#include "app/render/UiViewport.h"

#include "engine/ui/UiScreen.h"

namespace app {

UiViewport UiViewport::Fit(glm::vec2 windowSize) {
    UiViewport v;
    v.window = glm::max(windowSize, glm::vec2(0.f));
    v.screen = ui::UiScreen::ExtentFor(v.window);
    // An empty window keeps scale 1, which spares ToReference a division by zero.
    if (v.window.x <= 0.f || v.window.y <= 0.f) return v;
    v.scale = v.window.y / v.screen.y;
    return v;
}

glm::vec2 UiViewport::ToReference(glm::vec2 windowPixel) const {
    return glm::vec2{windowPixel.x, window.y - windowPixel.y} / scale;
}

glm::vec2 UiViewport::ToWindow(glm::vec2 reference) const {
    const glm::vec2 fromBottomLeft = reference * scale;
    return {fromBottomLeft.x, window.y - fromBottomLeft.y};
}

}  // namespace app
