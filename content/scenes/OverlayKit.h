#pragma once
// The HUD overlays every play scene shares: the radar and the frame-rate read-outs.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace content {

// Under the HUD root: "Overlays/Radar" (top left, below the health bars) and
// "Overlays/FrameRate" (top centre, off until the player turns it on). The radar turns with
// `worldCamera`.
void AddOverlays(engine::SceneObject& hudRoot, engine::Ref<engine::SceneObject> worldCamera);

// Marks an object for the radar (a RadarBlip kind).
void TrackOnRadar(engine::SceneObject& object, int kind);

}  // namespace content
