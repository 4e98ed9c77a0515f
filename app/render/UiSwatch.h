#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "app/render/UiGeometry.h"
#include "engine/render/Material.h"

namespace app {

// How much of a skin's ink covers a point of its cloth, as the lit shader paints a body: `cell`
// counts pattern cells (across, up), `along` is the height on the part (-0.5 at its foot).
float InkCover(engine::Pattern pattern, glm::vec2 cell, float along);

// The ink of the pattern named `pattern` (as the data files name them), in `color`, over
// `rect`: a swatch three cells across, to lay over the cloth's colour. False for a name that
// is no pattern.
bool AppendSwatchInk(std::vector<UiVertex>& out, std::string_view pattern, const ui::Rect& rect,
                     glm::vec4 color);

}  // namespace app
