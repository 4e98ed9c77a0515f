#pragma once
#include "engine/core/Scene.h"

namespace content {

// "Scene2": the boss's arena. It holds only the ground, its walls and the wake-up volume: the
// hero, his camera and HUD, the boss and the salesman are carried in from "Scene1".
void BuildScene2(engine::Scene& scene);

}  // namespace content
