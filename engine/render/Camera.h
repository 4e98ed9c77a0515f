#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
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

    // The drawn view's own jolts, on top of wherever the scene puts the camera: the object
    // is never moved, so what the game reads of it (and a shake it runs) stays as it is.
    // Both play out in game time, so they hold still while the game is paused; a new one
    // takes the place of the last.
    // A blow: the eye thrown by `push` (world metres) at once, easing back over `seconds`.
    void Kick(glm::vec3 push, float seconds);
    // A tremble of up to `metres` along every axis, dying down over `seconds`.
    void Shake(float metres, float seconds);
    // Where those put the eye at `gameTime`, from the camera's own position.
    glm::vec3 DrawnOffset(double gameTime) const;
    // ViewMatrix with the eye moved by DrawnOffset: what the renderer draws with.
    glm::mat4 DrawnViewMatrix(double gameTime) const;

    // The camera a front end draws with: the live camera of highest priority, the earliest
    // to go live among equals; null when there is none.
    static Camera* Main(const Runtime& runtime);

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend struct RosterSlot;
    uint32_t rosterSlot_ = UINT32_MAX;
    glm::vec3 push_{0.f};
    double kickedAt_ = 0.0, shakenAt_ = 0.0;
    float kickSeconds_ = 0.f, shakeMetres_ = 0.f, shakeSeconds_ = 0.f;
};

}  // namespace engine
