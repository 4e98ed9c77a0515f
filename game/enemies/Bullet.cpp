/*
 * Moves a projectile along its own forward direction and removes it when its time is up.
 */
#include "game/enemies/Bullet.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

const engine::ClassInfo& Bullet::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("Bullet").Field("startTime", &Bullet::startTime);
    return info;
}

void Bullet::OnStart() {
    startTime = static_cast<float>(Engine().Time().realTime);
}

void Bullet::OnFrame() {
    const engine::Clock& clock = Engine().Time();
    // Lifetime counts real time but movement uses deltaTime, so an unpaused flight covers about
    // 0.8 * 2 = 1.6 units.
    if (clock.realTime - startTime >= kLifetime) {
        Object().Remove();
        return;
    }
    engine::SceneObject& self = Object();
    self.SetPosition(self.Position() + self.Forward() * (kSpeed * clock.deltaTime));
}
