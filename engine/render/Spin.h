#pragma once
#include "engine/core/Component.h"

namespace engine {

// Turns its object round its own up axis, `degreesPerSecond` of game time (so it rests while
// the game is paused): what makes a pickup catch the eye from any side. Its looks only: put it
// on the object that carries the visuals, not on the one whose volume is touched.
class Spin : public Component {
  public:
    float degreesPerSecond = 90.f;

    ENGINE_CLASS_INFO();

    void OnFrame() override;
};

}  // namespace engine
