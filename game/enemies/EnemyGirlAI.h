#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/enemies/GirlState.h"

// The second enemy kind, not brought to life yet: it only remembers where the hero stood
// when it was created. Its state steps are placeholders.
class EnemyGirlAI : public engine::Component {
  public:
    float moveSpeed = 0.f;
    float thinkTime = 0.f;
    GirlState state = GirlState::idle;

    ENGINE_CLASS_INFO();

    void OnCreate() override;

    const glm::vec3& PlayerPosition() const { return player_; }

  private:
    void Idle() {}
    void Fly() {}
    void Move() {}
    void Attack1() {}
    void Attack2() {}
    void Dead() {}
    void Think() {}

    glm::vec3 player_{0.f};
};
