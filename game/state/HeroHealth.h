#pragma once
#include "engine/core/Component.h"

// The hero's health as those who fight him reach it. The enemies' library comes before the
// hero's, so PlayerHealth is found through this base, by type, on the object tagged as the hero.
class HeroHealth : public engine::Component {
  public:
    // Negative is damage, positive heals.
    virtual void TakeBlood(float amount) = 0;
    // PlayerHealth's realHealth: the hero is down at or below 0.
    virtual float Health() const = 0;

    bool Down() const { return Health() <= 0.f; }
};
