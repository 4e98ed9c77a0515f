#pragma once
#include <glm/vec2.hpp>

namespace app {

// How the UI screen covers a window: the 1280×720 reference scaled uniformly (so text and
// round knobs keep their shape) by the factor that fits it, and widened or heightened to the
// window's aspect (ui::UiScreen), so the UI fills the whole window with no bands and anchored
// widgets reach its edges. The pointer goes through the same mapping, so a click lands on what
// is drawn under it.
struct UiViewport {
    float scale = 1.f;      // window pixels per reference pixel
    glm::vec2 window{0.f};  // window size in pixels
    glm::vec2 screen{0.f};  // the UI screen's extent in reference pixels

    static UiViewport Fit(glm::vec2 windowSize);

    // A window pixel (origin top-left, y down, as window systems report them) in reference
    // pixels (origin bottom-left, y up).
    glm::vec2 ToReference(glm::vec2 windowPixel) const;
    // A reference point in window pixels, origin top-left.
    glm::vec2 ToWindow(glm::vec2 reference) const;
};

}  // namespace app
