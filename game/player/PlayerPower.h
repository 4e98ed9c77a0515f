#pragma once
#include "engine/core/Component.h"

// The power the skills spend, on a fixed 0..100 scale, refilled over game time.
class PlayerPower : public engine::Component {
  public:
    float playerPower = 100.f;  // only a divisor and a displayed number; the cap is 100
    float realPower = 100.f;    // skills and potions add to it directly
    float powerPercent = 0.f;
    float replySpeed = 0.f;  // per second of game time

    ENGINE_CLASS_INFO();

    // Unclamped; the next frame clamps.
    void TakePower(float amount);

    void OnFrame() override;
};
