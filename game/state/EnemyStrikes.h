#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Subscribers.h"

// Damage as it lands on an enemy or the boss: where (a point above the struck body) and how
// much. Raised by the enemies' health, heard by whatever shows hits (the floating numbers).
class EnemyStrikes : public engine::Service {
  public:
    explicit EnemyStrikes(engine::Runtime&) {}

    engine::Subscribers<glm::vec3, float>& Struck() { return struck_; }

    // Raises Struck when anything listens (nothing is made for a world without listeners).
    static void Report(engine::Runtime& runtime, glm::vec3 where, float amount) {
        if (auto* strikes = runtime.FindService<EnemyStrikes>())
            strikes->struck_.Raise(where, amount);
    }

  private:
    engine::Subscribers<glm::vec3, float> struck_;
};
