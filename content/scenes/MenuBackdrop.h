#pragma once
#include "engine/core/Scene.h"

namespace content {

// Behind the main menu: the player's character standing idle in an evening courtyard, filmed
// from low to one side so the menu's column of buttons stays clear of him. Without its tables
// (the character screen reports them) the menu keeps its plain backdrop.
void AddMenuBackdrop(engine::Scene& scene);

}  // namespace content
