#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Turns its object smoothly toward a target: the point looked at eases after the target.
class LookAtTarget01 : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> _target;
    float _speed = 0.5f;
    glm::vec3 _lookAtTarget{0.f};

    ENGINE_CLASS_INFO();

    void OnFrame() override;
};
