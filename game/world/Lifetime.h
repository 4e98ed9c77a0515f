#pragma once
#include "engine/core/Component.h"

// Removes its object `seconds` of game time after it is created: how spawned effects
// (sparks, skill blasts, death puffs) end.
class Lifetime : public engine::Component {
  public:
    float seconds = 1.f;

    ENGINE_CLASS_INFO();

    void Expire();

    void OnCreate() override;
};
