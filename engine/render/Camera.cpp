#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const ClassInfo& Camera::Class() {
    static const ClassInfo info = ClassInfo("Camera")
                                      .Field("fieldOfView", &Camera::fieldOfView)
                                      .Field("nearClip", &Camera::nearClip)
                                      .Field("farClip", &Camera::farClip)
                                      .Field("priority", &Camera::priority);
    return info;
}
namespace {
glm::mat4 ViewFrom(const SceneObject& object, glm::vec3 eye) {
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.f), eye) * glm::mat4_cast(object.Rotation());
    // The world is left-handed (right +x, up +y, forward +z); GL's eye space looks down −z
    // with +x right, so forward is mirrored onto −z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(placement);
}

// 1 when it starts, 0 once `seconds` have gone (and before it started).
float Remaining(double since, float seconds) {
    if (seconds <= 0.f || since < 0.0) return 0.f;
    return std::clamp(1.f - float(since) / seconds, 0.f, 1.f);
}
}  // namespace

glm::mat4 Camera::ViewMatrix() const {
    return ViewFrom(Object(), Object().Position());
}

void Camera::Kick(glm::vec3 push, float seconds) {
    push_ = push;
    kickedAt_ = Engine().Time().gameTime;
    kickSeconds_ = seconds;
}

void Camera::Shake(float metres, float seconds) {
    shakeMetres_ = metres;
    shakenAt_ = Engine().Time().gameTime;
    shakeSeconds_ = seconds;
}

glm::vec3 Camera::DrawnOffset(double gameTime) const {
    glm::vec3 offset{0.f};
    if (const float k = Remaining(gameTime - kickedAt_, kickSeconds_); k > 0.f)
        offset += push_ * (k * k);  // thrown at once, settling softly
    const double since = gameTime - shakenAt_;
    if (const float k = Remaining(since, shakeSeconds_); k > 0.f) {
        // Three unrelated rates, so it never settles into a visible orbit; no random draw,
        // so nothing the game draws from is touched.
        const float t = float(since);
        offset +=
            shakeMetres_ * k *
            glm::vec3(std::sin(t * 71.f), std::sin(t * 89.f + 1.3f), std::sin(t * 53.f + 2.1f));
    }
    return offset;
}

glm::mat4 Camera::DrawnViewMatrix(double gameTime) const {
    return ViewFrom(Object(), Object().Position() + DrawnOffset(gameTime));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Keeps the matrix finite for odd settings: the far plane is at least twice the near one, so
    // clips of 300 and 500 give 300 and 600.
    const float nearPlane = std::max(nearClip, 1e-4f);
    const float farPlane = std::max(farClip, nearPlane * 2.f);
    const float fov = std::clamp(fieldOfView, 1.f, 179.f);
    return glm::perspective(glm::radians(fov), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

Camera* Camera::Main(const Runtime& runtime) {
    RenderWorld* world = runtime.FindService<RenderWorld>();
    return world ? world->MainCamera() : nullptr;
}

void Camera::OnActivate() {
    Engine().GetService<RenderWorld>().Cameras().Join(*this);
}

void Camera::OnDeactivate() {
    if (auto* world = Engine().FindService<RenderWorld>()) world->Cameras().Leave(*this);
}

}  // namespace engine
