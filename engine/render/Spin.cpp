/*
 * Turns an object about its local y axis by speed times frame time: 90 degrees per second over 0.5
 * seconds gives 45 degrees.
 */
#include "engine/render/Spin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

const ClassInfo& Spin::Class() {
    static const ClassInfo info =
        ClassInfo("Spin").Field("degreesPerSecond", &Spin::degreesPerSecond);
    return info;
}

void Spin::OnFrame() {
    SceneObject& o = Object();
    const float turn = glm::radians(degreesPerSecond * Engine().Time().deltaTime);
    // Normalizing each frame keeps rounding errors from building up in the quaternion.
    o.localRotation = glm::normalize(o.localRotation * glm::angleAxis(turn, glm::vec3(0, 1, 0)));
}

}  // namespace engine
