/*
 * Saves the rest position and draws a step count on start, then takes at most one step a frame.
 * Each step is set from the rest position, so offsets do not add up.
 */
#include "game/player/CameraShake.h"

#include <random>

#include "engine/core/Runtime.h"

const engine::ClassInfo& CameraShake::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("CameraShake").Field("_shakeCount", &CameraShake::_shakeCount);
    return info;
}
void CameraShake::OnStart() {
    if (!cameraTransform) cameraTransform = &Object();
    _currentPosition = cameraTransform->Position();
    _shakeCount = std::uniform_int_distribution<int>(50, 59)(Engine().Random());
}

void CameraShake::OnFrame() {
    const double now = Engine().Time().gameTime;
    if (!(now > _shakeTime + _shakeCD) || _shakeCount <= 0) return;
    --_shakeCount;
    const float r = std::uniform_real_distribution<float>(-0.01f, 0.01f)(Engine().Random());
    _shakeTime = static_cast<float>(now);
    // Tested after the count drops: going from 2 to 1 gives no offset.
    const float k = _shakeCount == 1 ? 0.f : r;
    if (engine::SceneObject* shaken = cameraTransform.Get())
        shaken->SetPosition(_currentPosition + glm::vec3(k));
}
