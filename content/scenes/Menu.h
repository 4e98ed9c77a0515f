#pragma once
#include "engine/core/Scene.h"

namespace content {

// "Menu": the second path's title screen behind its curtain: begin, help, options with the
// sound sliders, attributes and quit, with the menu music.
void BuildMenu(engine::Scene& scene);

}  // namespace content
