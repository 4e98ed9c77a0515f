#include "game/player/RunDust.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

const engine::ClassInfo& RunDust::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("RunDust")
                                              .Field("stride", &RunDust::stride)
                                              .Field("runSpeed", &RunDust::runSpeed);
    return info;
}

void RunDust::OnStart() {
    last_ = Object().Position();
}

void RunDust::OnFrame() {
    const float dt = Engine().Time().deltaTime;
    const glm::vec3 now = Object().Position();
    glm::vec3 step = now - last_;
    last_ = now;
    if (dt <= 0.f) return;
    step.y = 0.f;
    const float moved = glm::length(step);
    // Slower is a walk; far faster, a warp (a respawn, a placed agent), which is no run either.
    if (moved < runSpeed * dt || moved > kWarpOver * runSpeed * dt) {
        // The first footfall of the next run comes half a stride in, as a foot leaves the ground.
        covered_ = 0.5f * stride;
        return;
    }
    covered_ += moved;
    if (covered_ < stride) return;
    covered_ -= stride;
    engine::ParticleEmitter* emitter = dust.Get();
    if (!emitter) return;
    leftFoot_ = !leftFoot_;
    emitter->Object().localPosition = {leftFoot_ ? -footApart : footApart, 0.03f, 0.f};
    emitter->Emit(puff);
}
