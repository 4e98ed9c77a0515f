#pragma once
#include <glm/vec2.hpp>

namespace app {

// Where the 1280×720 UI reference screen sits in a window: scaled uniformly to fit and
// centred, so text and round knobs keep their shape; a window of another aspect gets empty
// bands on two sides (the 3D view still fills the whole window). The pointer goes through the
// same mapping, so a click lands on what is drawn under it.
struct UiViewport {
    glm::vec2 origin{
        0.f};  // bottom-left corner of the reference screen, window pixels from bottom-left
    float scale = 1.f;      // window pixels per reference pixel
    glm::vec2 window{0.f};  // window size in pixels

    static UiViewport Fit(glm::vec2 windowSize);

    glm::vec2 Size() const;  // the reference screen's extent in window pixels
    // A window pixel (origin top-left, y down, as window systems report them) in reference
    // pixels (origin bottom-left, y up). Points in the bands map outside 0..1280 × 0..720.
    glm::vec2 ToReference(glm::vec2 windowPixel) const;
    // A reference point in window pixels, origin top-left.
    glm::vec2 ToWindow(glm::vec2 reference) const;
};

}  // namespace app
