/*
 * Counts down game time and spawns the projectile when the count runs out.
 */
#include "game/enemies/Shooter.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

const engine::ClassInfo& Shooter::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("Shooter").Field("every", &Shooter::every);
    return info;
}

void Shooter::OnFrame() {
    untilNext_ -= Engine().Time().deltaTime;
    if (untilNext_ > 0.f) return;
    // Adding keeps the overshoot: with an interval of 1, a count of -0.2 becomes 0.8. A zero or
    // negative interval counts as 1.
    untilNext_ += every > 0.f ? every : 1.f;
    const engine::SceneObject& self = Object();
    Engine().Spawn(projectile, self.Position(), self.Rotation());
}
