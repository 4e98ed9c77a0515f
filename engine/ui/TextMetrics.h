#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Runtime.h"

namespace ui {

// How wide a line of label text is and how tall a line is, in reference pixels, at a font
// size. The window installs its font's real measures; headless runs use an estimate of the
// same font (an average advance of 0.55 em), good enough for hit areas.
class TextMetrics : public engine::Service {
  public:
    explicit TextMetrics(engine::Runtime&) {}

    std::function<float(std::string_view line, float size)> width = EstimatedWidth;
    std::function<float(float size)> lineHeight = [](float size) { return 1.17f * size; };

    static float EstimatedWidth(std::string_view line, float size);
};

}  // namespace ui
