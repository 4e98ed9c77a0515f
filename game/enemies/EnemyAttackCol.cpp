#include "game/enemies/EnemyAttackCol.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CollisionWorld.h"
#include "game/state/Tags.h"

const engine::ClassInfo& EnemyAttackCol::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("EnemyAttackCol")
                                              .Op("WeapCol", &EnemyAttackCol::WeapCol)
                                              .Field("radius", &EnemyAttackCol::radius)
                                              .Field("collided", &EnemyAttackCol::collided)
                                              .Field("damageCount", &EnemyAttackCol::damageCount);
    return info;
}
void EnemyAttackCol::OnCreate() {
    player = Engine().FindByTag(Tags::player);
    if (engine::SceneObject* hero = player.Get()) ph = hero->Get<HeroHealth>();
}

void EnemyAttackCol::OnFrame() {
    // A strike frozen in mid-swing (pause, level end) must not keep hurting the hero.
    if (Engine().Time().deltaTime <= 0.f) return;
    WeapCol();
}

void EnemyAttackCol::WeapCol() {
    const engine::SceneObject* point = hitPoint.Get();
    if (!point) return;
    Engine().GetService<engine::CollisionWorld>().OverlapSphere(point->Position(), radius,
                                                                playerMask, found_);
    // No memory of earlier frames: whatever is inside is struck again every frame, and the
    // amount goes to the hero whichever object the volume belongs to; the mask decides.
    for (engine::Volume* volume : found_) {
        if (volume->isTrigger) continue;
        collided = true;
        if (HeroHealth* health = ph.Get()) health->TakeBlood(damageCount);
    }
}
