#pragma once
#include "engine/core/Component.h"

namespace engine {

// Removes its object `seconds` of game time after it is created: how spawned effects
// (sparks, skill blasts, death puffs) end. An effect from the EffectPool goes back to it
// instead, and plays its time again when the pool places it again.
class Lifetime : public Component {
  public:
    float seconds = 1.f;

    ENGINE_CLASS_INFO();

    void Expire();

    void OnCreate() override;
    void OnActivate() override;

  private:
    bool pooled_ = false;  // went back to the pool; counts again from its next activation
};

}  // namespace engine
