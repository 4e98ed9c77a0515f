#pragma once
#include "engine/core/Runtime.h"

namespace app {

// Adds the scene "Demo" to the build list: a ground, a few coloured boxes, a capsule hero
// with a sword trail, a camera tagged "MainCamera" looking at them, and a "UI Root" with a
// title, a fill bar at 0.6, a button and a joystick. Shows what the window draws before the
// game's own scenes exist.
void AddDemoScene(engine::Runtime& runtime);

}  // namespace app
