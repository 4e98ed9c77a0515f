#pragma once
#include "engine/core/Component.h"

// A projectile flying straight ahead at 0.8 units per second of game time; gone two real
// seconds after it began, paused or not.
class Bullet : public engine::Component {
  public:
    float startTime = 0.f;  // real time since start-up at which it began

    static constexpr float kSpeed = 0.8f;
    static constexpr float kLifetime = 2.f;

    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnFrame() override;
};
