#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace content {

// What answers whatever is bound: the arrows and sticks, the back key, the menus' keys, mouse
// and touch, the window's keys.
std::string FixedControlsText();

// The controls on a modal panel under `parent` at `depth` (over whatever screen opens it): a
// row per action with its key and pad button, pressed to bind another (see ControlsEditor),
// Defaults, and Close (or the back key). Built inactive; `opener` shows it. The panel is `size`
// (at least 560×440) about the middle, so that it can hide a whole menu under it.
engine::SceneObject& AddControlsScreen(engine::SceneObject& parent, int depth, ui::Button& opener,
                                       glm::vec2 size = {560.f, 440.f});

}  // namespace content
