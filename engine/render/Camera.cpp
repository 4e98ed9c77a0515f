/*
 * Builds the view and projection matrices from the object's placement and the camera's fields, and
 * keeps the camera in the RenderWorld's roster while it is active. Main() asks that world which
 * camera to draw with.
 */
#include "engine/render/Camera.h"

#include <algorithm>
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
glm::mat4 Camera::ViewMatrix() const {
    const SceneObject& object = Object();
    // The object's scale is left out, so scaling it does not distort the view. With the eye at the
    // origin and unturned, a point at (0,0,5) ends up at (0,0,-5).
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.f), object.Position()) * glm::mat4_cast(object.Rotation());
    // The world is left-handed (right +x, up +y, forward +z); GL's eye space looks down −z
    // with +x right, so forward is mirrored onto −z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(placement);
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
