#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Runtime;

// The view the window shows: the object's placement is the eye, looking along its forward
// axis (+z), up along its up axis.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500.f;
    glm::vec4 clearColor{0.55f, 0.70f, 0.85f, 1.f};

    ENGINE_CLASS_INFO();

    // World → GL eye space (looking down −z, +x right, +y up). The mirroring this takes turns
    // triangle winding around: front faces are clockwise on screen.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The camera a front end draws with: the first live camera on an object tagged
    // "MainCamera", else the first live camera, in scene order (active scene first); null
    // when there is none.
    static Camera* Main(const Runtime& runtime);
};

}  // namespace engine
