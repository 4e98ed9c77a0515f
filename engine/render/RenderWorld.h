#pragma once
#include "engine/core/Roster.h"
#include "engine/core/Runtime.h"

namespace engine {

class Camera;
class Visual;

// What a renderer draws, kept as the scene goes: every live camera and visual, signed in
// when they go live and out when they stop. A renderer reads these instead of the tree.
class RenderWorld : public Service {
  public:
    explicit RenderWorld(Runtime&) {}

    Roster<Camera>& Cameras() { return cameras_; }
    Roster<Visual>& Visuals() { return visuals_; }

    // The camera to draw with: the live camera of highest priority, the earliest to go
    // live among equals; null when none is live.
    Camera* MainCamera();

  private:
    Roster<Camera> cameras_;
    Roster<Visual> visuals_;
};

}  // namespace engine
