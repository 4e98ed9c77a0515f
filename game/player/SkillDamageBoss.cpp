/*
 * Applies a skill's damage to the boss by a sphere query each frame. The BossStrike member both
 * picks out the boss among the volumes found and delivers the damage, so what HealthOf returns is
 * handed straight to Strike.
 */
#include "game/player/SkillDamageBoss.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/player/SolidHits.h"
#include "game/world/EffectPool.h"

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
            engine::Component* boss = strike_.HealthOf(volume.Object());
            // Leaving here skips only this volume; the loop goes on to the rest.
            if (!boss) return;  // not the boss: nothing to damage
            attackTarget = boss;
            Engine().GetService<EffectPool>().Spawn(damageEffect, self.Position(), self.Rotation());
            // Runs once for each matching volume: two boss bodies in reach mean two strikes of
            // damageCount in the same frame.
            strike_.Strike(*boss, damageCount);
        });
}
