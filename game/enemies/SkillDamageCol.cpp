#include "game/enemies/SkillDamageCol.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CollisionWorld.h"
#include "game/state/Tags.h"

const engine::ClassInfo& SkillDamageCol::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("SkillDamageCol")
                                              .Op("WeapCol", &SkillDamageCol::WeapCol)
                                              .Field("radius", &SkillDamageCol::radius)
                                              .Field("collided", &SkillDamageCol::collided)
                                              .Field("damageCount", &SkillDamageCol::damageCount);
    return info;
}

void SkillDamageCol::OnCreate() {
    player = Engine().FindByTag(Tags::player);
    if (engine::SceneObject* hero = player.Get()) ph = hero->Get<HeroHealth>();
}

void SkillDamageCol::OnFrame() {
    // An effect frozen against the hero (pause, level end) waits for time to run again.
    if (Engine().Time().deltaTime <= 0.f) return;
    WeapCol();
}

void SkillDamageCol::WeapCol() {
    Engine().GetService<engine::CollisionWorld>().OverlapSphere(Object().Position(), radius,
                                                                playerMask, found_);
    // The removal waits for the end of the frame: every solid volume found now still hurts.
    for (engine::Volume* volume : found_) {
        if (volume->isTrigger) continue;
        collided = true;
        if (HeroHealth* health = ph.Get()) health->TakeBlood(damageCount);
        Object().Remove();
    }
}
