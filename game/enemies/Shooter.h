#pragma once
#include <string>

#include "engine/core/Component.h"

// Fires its projectile template straight ahead from where it stands, every `every` seconds
// of game time.
class Shooter : public engine::Component {
  public:
    std::string projectile;
    float every = 1.f;

    ENGINE_CLASS_INFO();

    void OnFrame() override;

  private:
    float untilNext_ = 0.f;
};
