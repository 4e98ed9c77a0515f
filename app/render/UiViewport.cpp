#include "app/render/UiViewport.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace app {

UiViewport UiViewport::Fit(glm::vec2 windowSize) {
    UiViewport v;
    v.window = glm::max(windowSize, glm::vec2(0.f));
    if (v.window.x <= 0.f || v.window.y <= 0.f) return v;
    v.scale = std::min(v.window.x / ui::kReferenceSize.x, v.window.y / ui::kReferenceSize.y);
    v.origin = (v.window - ui::kReferenceSize * v.scale) * 0.5f;
    return v;
}

glm::vec2 UiViewport::Size() const {
    return ui::kReferenceSize * scale;
}

glm::vec2 UiViewport::ToReference(glm::vec2 windowPixel) const {
    const glm::vec2 fromBottomLeft{windowPixel.x, window.y - windowPixel.y};
    return (fromBottomLeft - origin) / scale;
}

glm::vec2 UiViewport::ToWindow(glm::vec2 reference) const {
    const glm::vec2 fromBottomLeft = origin + reference * scale;
    return {fromBottomLeft.x, window.y - fromBottomLeft.y};
}

}  // namespace app
