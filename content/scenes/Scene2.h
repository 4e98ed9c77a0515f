#pragma once
#include <filesystem>

#include "engine/core/Scene.h"

namespace content {

// "Scene2": the boss's arena. It holds only the ground, its walls, pillars, props and the
// wake-up volume: the hero, his camera and HUD, the boss and the salesman are carried in from
// "Scene1". Its layout is world.json's arena; a bad table, or a pillar or prop standing where
// the passage places someone, gives a scene that only shows the problems (and false).
void BuildScene2(engine::Scene& scene);
bool BuildScene2(engine::Scene& scene, const std::filesystem::path& dataDir);

}  // namespace content
