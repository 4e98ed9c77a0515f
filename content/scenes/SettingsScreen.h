#pragma once
#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace content {

inline constexpr glm::vec2 kSettingsSize{560.f, 440.f};

// The player's settings on a modal panel under `parent` at `depth` (over whatever screen opens
// it): music and sound volume, the picture's quality and resolution, full screen, vsync, the
// frame rate and the damage numbers, each kept in the store the moment it changes, and a
// Defaults button. Closed by its Close control or the back key, back to the screen under it;
// it leaves the clock alone, so a paused game stays paused. Built inactive; `opener` shows it.
// The panel is `size` (at least the controls' 560×440) about the middle, so that it can hide
// a whole menu under it.
engine::SceneObject& AddSettingsScreen(engine::SceneObject& parent, int depth, ui::Button& opener,
                                       glm::vec2 size = kSettingsSize);

}  // namespace content
