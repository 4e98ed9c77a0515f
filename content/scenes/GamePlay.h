#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace content {

// The level scene: every level and every character, the arena and its navigation mesh, the
// HUD, panels and templates, from the tables under <engine::ContentDirectory()>/data.
void BuildGamePlay(engine::Scene& scene);

// The same from the tables under `dataDir`. Tables that fail their checks leave the scene
// with one object, "Content Error", whose label lists the problems (each also logged as an
// error): nothing half-built ever runs. Returns whether the scene was built.
bool BuildGamePlay(engine::Scene& scene, const std::filesystem::path& dataDir);

// The only thing a scene with bad tables holds: the problems, on screen, each also logged.
void BuildErrorScene(engine::Scene& scene, const std::vector<std::string>& errors);

}  // namespace content
