#pragma once
#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

namespace ui {

// How a colour as shown weighs to the eye, 0 (black) to 1 (white). The picture is written as
// the values are, so they are the screen's own, gamma and all.
inline float RelativeLuminance(glm::vec3 c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// How far apart two colours stand, 1 (the same) to 21 (black on white): text wants 3 or more
// when large, 4.5 when small.
inline float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace ui
