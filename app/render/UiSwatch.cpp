/*
 * Works out on the CPU how much ink a skin's pattern lays on its cloth, and turns that into flat
 * quads for the UI. The swatch looks its pattern up by name, samples the cover at the centre of
 * each cell of a fixed grid, and merges equal neighbours in a row into one rectangle. The formulas
 * and thresholds are those of inkCover in kLitFragment, so a change to one has to be made in the
 * other for the swatch to match the body.
 */
#include "app/render/UiSwatch.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <iterator>

namespace app {

float InkCover(engine::Pattern pattern, glm::vec2 cell, float along) {
    using P = engine::Pattern;
    const glm::vec2 f = glm::fract(cell);
    // GLSL's step, edge first: passing the value as the edge, as diamonds and hems do, gives ink
    // at or below the limit.
    auto step = [](float edge, float x) { return x < edge ? 0.f : 1.f; };
    switch (pattern) {
        case P::Plain:
            return 0.f;
        case P::Stripes:
            return step(0.5f, f.y);
        case P::Checks:
            return std::abs(step(0.5f, f.x) - step(0.5f, f.y));
        case P::Diamonds:
            return step(std::abs(f.x - 0.5f) + std::abs(f.y - 0.5f), 0.36f);
        case P::Weave: {
            const glm::vec2 t{step(0.5f, glm::fract(cell.x * 2.f)),
                              step(0.5f, glm::fract(cell.y * 2.f))};
            // The halved sum of the cell indices has a fraction of 0 or 0.5, so the thread's
            // direction alternates like a chessboard.
            const bool across =
                glm::fract((std::floor(cell.x) + std::floor(cell.y)) * 0.5f) > 0.25f;
            return 0.7f * (across ? t.x : t.y);
        }
        case P::Hems:
            // Over 48 rows this inks rows 0 to 9 and a thin line at rows 14 to 16.
            return std::max(step(along, -0.3f), step(std::abs(along + 0.18f), 0.03f));
        case P::Waves:
            return step(0.55f, glm::fract(cell.y + 0.3f * std::sin(cell.x * glm::pi<float>())));
    }
    return 0.f;
}

bool AppendSwatchInk(std::vector<UiVertex>& out, std::string_view pattern, const ui::Rect& rect,
                     glm::vec4 color) {
    const auto* known =
        std::find_if(std::begin(engine::kPatternNames), std::end(engine::kPatternNames),
                     [&](const auto& entry) { return pattern == entry.first; });
    if (known == std::end(engine::kPatternNames)) return false;
    // Sampled in rows and drawn as runs of equal cover: a handful of quads a row, fine enough
    // at a swatch's size for the diagonals and waves to read.
    constexpr int kRows = 48, kColumns = 96;
    constexpr float kCellsAcross = 3.f;
    const glm::vec2 size = rect.Size();
    // The width sets the cell size on both axes, so cells stay square and a taller rect shows more
    // of them.
    const float perCell = size.x / kCellsAcross;
    const float rowHeight = size.y / float(kRows), columnWidth = size.x / float(kColumns);
    for (int row = 0; row < kRows; ++row) {
        const float y0 = rect.min.y + rowHeight * float(row);
        const float mid = y0 + rowHeight * 0.5f;
        const float along = (mid - rect.min.y) / size.y - 0.5f;
        auto coverAt = [&](int column) {
            const float x = rect.min.x + columnWidth * (float(column) + 0.5f);
            return InkCover(known->second,
                            {(x - rect.min.x) / perCell, (mid - rect.min.y) / perCell}, along);
        };
        int start = 0;
        float cover = coverAt(0);
        for (int column = 1; column <= kColumns; ++column) {
            // No cover is negative, so -1 past the last column always ends the final run. In a
            // lower row of checks the ink runs are columns 16-31, 48-63 and 80-95, the last closed
            // this way.
            const float next = column < kColumns ? coverAt(column) : -1.f;
            if (next == cover) continue;
            if (cover > 0.f)
                AppendRect(out,
                           {{rect.min.x + columnWidth * float(start), y0},
                            {rect.min.x + columnWidth * float(column), y0 + rowHeight}},
                           {glm::vec3(color), color.a * cover});
            start = column;
            cover = next;
        }
    }
    return true;
}

}  // namespace app
