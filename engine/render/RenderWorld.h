#pragma once
#include "engine/core/Roster.h"
#include "engine/core/Runtime.h"

namespace engine {

class Camera;
class Rig;
class Visual;

// What a renderer draws, kept as the scene goes: every live camera and visual, signed in
// when they go live and out when they stop. A renderer reads these instead of the tree.
class RenderWorld : public Service {
  public:
    explicit RenderWorld(Runtime& runtime);

    Roster<Camera>& Cameras() { return cameras_; }
    Roster<Visual>& Visuals() { return visuals_; }
    Roster<Rig>& Rigs() { return rigs_; }

    // Rigs are posed after each animation phase only while posing is on: a front end that
    // draws turns it on; a headless run has no use for poses and skips their cost.
    void SetPosing(bool on) { posing_ = on; }
    bool Posing() const { return posing_; }

    // The camera to draw with: the live camera of highest priority, the earliest to go
    // live among equals; null when none is live.
    Camera* MainCamera();

  private:
    void PoseRigs();

    Runtime& runtime_;
    Roster<Camera> cameras_;
    Roster<Visual> visuals_;
    Roster<Rig> rigs_;
    bool posing_ = false;
};

}  // namespace engine
