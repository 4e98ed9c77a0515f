/*
 * Each frame, searches for solid volumes around the hit point and passes every one found to a
 * callback. For a volume whose object carries BossHealth, it spawns the effect, reports the blow
 * to HitWeight and deals damage, in that order.
 */
#include "game/player/AttackBossCol.h"

#include "engine/core/EffectPool.h"
#include "engine/core/Runtime.h"
#include "game/player/SolidHits.h"

const engine::ClassInfo& AttackBossCol::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("AttackBossCol")
                                              .Field("radius", &AttackBossCol::radius)
                                              .Field("damageCount", &AttackBossCol::damageCount);
    return info;
}
void AttackBossCol::OnFrame() {
    engine::SceneObject* point = hitPoint.Get();
    if (!point) return;
    ForEachSolidHit(
        Engine(), point->Position(), radius, ignoreLayers, found_, [&](engine::Volume& volume) {
            BossHealth* boss = volume.Object().Get<BossHealth>();
            if (!boss) return;  // not the boss: nothing to damage
            bh = boss;
            Engine().GetService<engine::EffectPool>().Spawn(attackEffectPrefab, point->Position(),
                                                            point->Rotation());
            Engine().GetService<HitWeight>().Landed(boss->Object(), point->Parent(), blow);
            // Repeats each frame the volume is found: damageCount 2 over 10 frames passes 20 in
            // all.
            boss->BossTakeBlood(damageCount);
        });
}
