/*
 * Moves a remembered point part of the way to the target each frame, then faces it.
 */
#include "game/player/LookAtTarget01.h"

#include <algorithm>

#include "engine/core/Runtime.h"

const engine::ClassInfo& LookAtTarget01::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("LookAtTarget01").Field("_speed", &LookAtTarget01::_speed);
    return info;
}
void LookAtTarget01::OnFrame() {
    engine::SceneObject* target = _target.Get();
    if (!target) return;
    // At speed 0.5, a 0.02 second frame closes 1% of the gap; the cap at 1 prevents overshoot.
    const float t = std::clamp(Engine().Time().deltaTime * _speed, 0.f, 1.f);
    _lookAtTarget += (target->Position() - _lookAtTarget) * t;
    Object().LookAt(_lookAtTarget, glm::vec3(0.f, 1.f, 0.f));
}
