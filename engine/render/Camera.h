#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Runtime;
class SceneObject;

// The view the window shows: the object's placement is the eye, looking along its forward
// axis (+z), up along its up axis.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500.f;
    glm::vec4 clearColor{0.55f, 0.70f, 0.85f, 1.f};
    // Among live cameras the highest is drawn (see Main).
    int priority = 0;
    // What the view is there to show (none: nothing). What stands between the eye and its
    // point `subjectHeight` above its origin is cut away round it on screen, so walls and
    // tree tops never hide it; its own parts (it and what hangs under it) never count.
    Ref<SceneObject> subject;
    float subjectHeight = 1.f;

    ENGINE_CLASS_INFO();

    // World → GL eye space (looking down −z, +x right, +y up). The mirroring this takes turns
    // triangle winding around: front faces are clockwise on screen.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The camera a front end draws with: the live camera of highest priority, the earliest
    // to go live among equals; null when there is none.
    static Camera* Main(const Runtime& runtime);

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend struct RosterSlot;
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace engine
