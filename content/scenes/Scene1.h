#pragma once
#include <filesystem>

#include "engine/core/Scene.h"

namespace content {

// "Scene1": the walled world of the second path, from the start past two iron doors to the
// passage that carries the hero and the boss into "Scene2". Tables from content/data; a bad
// table gives a scene that only shows the problems (and false).
void BuildScene1(engine::Scene& scene);
bool BuildScene1(engine::Scene& scene, const std::filesystem::path& dataDir);

}  // namespace content
