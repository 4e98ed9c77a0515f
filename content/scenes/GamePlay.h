#pragma once
#include <filesystem>

#include "engine/core/Scene.h"

namespace content {

// The level scene: every level and every character, the arena and its navigation mesh, the
// HUD, panels and templates, from the tables under <engine::ContentDirectory()>/data.
void BuildGamePlay(engine::Scene& scene);

// The same from the tables under `dataDir`. Tables that fail their checks leave the scene
// with one object, "Content Error", whose label lists the problems (each also logged as an
// error): nothing half-built ever runs. Returns whether the scene was built.
bool BuildGamePlay(engine::Scene& scene, const std::filesystem::path& dataDir);

}  // namespace content
