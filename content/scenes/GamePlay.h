#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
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
// For a scene BuildErrorScene made: "the <scene> scene's content did not load: <first problem>";
// empty for any other scene.
std::string ContentError(const engine::Scene& scene);

// A sound a scene is built with: a synthesised one, or the score music/`name`.json under
// `dataDir`. Null when there is none or it does not load, with the problem (naming the file)
// added to `errors`, so a broken score is a scene's content error like a broken table.
engine::ClipPtr LoadSound(std::string_view name, const std::filesystem::path& dataDir,
                          std::vector<std::string>& errors);

}  // namespace content
