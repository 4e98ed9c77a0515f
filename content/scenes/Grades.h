#pragma once
// Each place's light, as docs/style.md describes it: a scene adds a Grading with its own.
#include "engine/render/Grading.h"

namespace content::grades {

// Midday in the level's courtyard: neutral, a touch warm, colours a little fuller.
inline const engine::ColorGrade kCourtyard{{1.04f, 1.01f, 0.95f}, 1.1f, {0.f, 0.005f, 0.02f}};
// Late afternoon on the world's path: gold light, shade lifted to blue.
inline const engine::ColorGrade kPath{{1.06f, 1.f, 0.88f}, 1.05f, {0.f, 0.012f, 0.04f}};
// Before a storm in the boss's arena: colours drained, a red cast, deeper shade.
inline const engine::ColorGrade kArena{{1.02f, 0.96f, 0.92f}, 0.75f, {0.f, -0.01f, -0.01f}};
// Dusk in the menus: rose light, violet shade.
inline const engine::ColorGrade kDusk{{1.04f, 0.93f, 0.97f}, 0.94f, {0.02f, 0.f, 0.04f}};

}  // namespace content::grades
