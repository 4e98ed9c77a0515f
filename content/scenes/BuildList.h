#pragma once
#include "engine/core/Runtime.h"

namespace content {

// Adds the game's scenes to the runtime's build list, in build order.
void RegisterScenes(engine::Runtime& runtime);

}  // namespace content
