#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Jolts a camera (or its own object) by small random amounts for 50 to 59 steps, once per
// creation. The second-to-last step returns it to rest; the last one leaves a small offset.
class CameraShake : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> cameraTransform;  // unset: this object

    ENGINE_CLASS_INFO();

    int StepsLeft() const { return _shakeCount; }
    glm::vec3 RestPosition() const { return _currentPosition; }

    void OnStart() override;
    void OnFrame() override;

  private:
    glm::vec3 _currentPosition{0.f};
    float _shakeCD = 0.002f;
    int _shakeCount = -1;
    float _shakeTime = 0.f;
};
