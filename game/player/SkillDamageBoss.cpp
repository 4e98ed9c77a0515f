/*
 * Hurts the boss while this effect reaches him: in every frame with running time, the solid
 * volumes in the sphere are checked for BossHealth, and one that has it brings on the hit effect,
 * the report to HitWeight and the damage, in that order.
 */
#include "game/player/SkillDamageBoss.h"

#include "engine/core/EffectPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/HitWeight.h"
#include "game/player/SolidHits.h"

const engine::ClassInfo& SkillDamageBoss::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("SkillDamageBoss")
                                              .Field("radius", &SkillDamageBoss::radius)
                                              .Field("damageCount", &SkillDamageBoss::damageCount);
    return info;
}
void SkillDamageBoss::OnFrame() {
    const engine::SceneObject& self = Object();
    ForEachSolidHit(
        Engine(), self.Position(), radius, ignoreLayers, found_, [&](engine::Volume& volume) {
            BossHealth* boss = volume.Object().Get<BossHealth>();
            if (!boss) return;  // not the boss: nothing to damage
            // Not cleared when the boss leaves the radius, so it refers to the last one struck.
            attackTarget = boss;
            Engine().GetService<engine::EffectPool>().Spawn(damageEffect, self.Position(),
                                                            self.Rotation());
            Engine().GetService<HitWeight>().Landed(boss->Object(), nullptr, Blow::Skill);
            boss->BossTakeBlood(damageCount);
        });
}
