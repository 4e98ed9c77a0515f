#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// On the level camera: keeps a fixed world offset from the active hero and looks at him.
class AttachCamera : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> myTransform;
    engine::Ref<engine::SceneObject>
        target;  // overwritten with the active hero before the first frame
    glm::vec3 offset{0.f, 5.f, -5.f};

    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnPhysicsStep() override;
};
