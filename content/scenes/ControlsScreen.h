#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace content {

// The bindings of keyboard, gamepad, mouse and touch, on a modal panel under `parent` at
// `depth` (over whatever screen opens it), closed by its Close control or the back key.
// Built inactive; `opener` shows it.
// What it lists, made from the bindings themselves.
std::string ControlsText();

engine::SceneObject& AddControlsScreen(engine::SceneObject& parent, int depth, ui::Button& opener);

}  // namespace content
