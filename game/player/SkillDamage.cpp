/*
 * Deals a skill's damage for as long as its effect exists: in every frame with running time, the
 * solid volumes around the effect are looked up, and those whose object has EnemyHealth are hurt.
 */
#include "game/player/SkillDamage.h"

#include "engine/core/EffectPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/HitWeight.h"
#include "game/player/SolidHits.h"

const engine::ClassInfo& SkillDamage::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("SkillDamage")
                                              .Field("radius", &SkillDamage::radius)
                                              .Field("damageCount", &SkillDamage::damageCount);
    return info;
}
void SkillDamage::OnFrame() {
    const engine::SceneObject& self = Object();
    ForEachSolidHit(
        Engine(), self.Position(), radius, ignoreLayers, found_, [&](engine::Volume& volume) {
            EnemyHealth* enemy = volume.Object().Get<EnemyHealth>();
            if (!enemy) return;  // not an enemy: nothing to damage
            attackTarget = enemy;
            // Placed and turned as the skill effect is, not as the struck body.
            Engine().GetService<engine::EffectPool>().Spawn(damageEffect, self.Position(),
                                                            self.Rotation());
            Engine().GetService<HitWeight>().Landed(enemy->Object(), nullptr, Blow::Skill);
            // Not scaled by frame time: damageCount 2 over 30 frames in range asks for 60.
            enemy->EnemyTakeBlood(damageCount);
        });
}
