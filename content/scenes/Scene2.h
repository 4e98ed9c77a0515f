#pragma once
#include <span>

#include "content/scenes/Props.h"
#include "engine/core/Scene.h"

namespace content {

// "Scene2": the boss's arena. It holds only the ground, its walls, props and the wake-up volume:
// the hero, his camera and HUD, the boss and the salesman are carried in from "Scene1".
void BuildScene2(engine::Scene& scene);
// What dresses it; their trunks and posts are in its geometry.
std::span<const Prop> BossArenaProps();

}  // namespace content
