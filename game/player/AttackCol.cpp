/*
 * Damages enemies near the hit point, frame by frame. The search hands its volumes to a callback
 * that skips objects without EnemyHealth; the rest get an effect at the hit point, a HitWeight
 * report, then the damage.
 */
#include "game/player/AttackCol.h"

#include "engine/core/EffectPool.h"
#include "engine/core/Runtime.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/SolidHits.h"

const engine::ClassInfo& AttackCol::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("AttackCol")
                                              .Field("radius", &AttackCol::radius)
                                              .Field("damageCount", &AttackCol::damageCount);
    return info;
}
void AttackCol::OnFrame() {
    engine::SceneObject* point = hitPoint.Get();
    // With no hit point there is no centre to search from, so the frame strikes nothing.
    if (!point) return;
    ForEachSolidHit(
        Engine(), point->Position(), radius, ignoreLayers, found_, [&](engine::Volume& volume) {
            // A solid body that is no enemy (a wall on a damage layer) takes nothing.
            EnemyHealth* enemy = volume.Object().Get<EnemyHealth>();
            if (!enemy) return;
            // Overwritten on each hit, so with several enemies in reach the last one visited
            // remains.
            attackTarget = enemy;
            Engine().GetService<engine::EffectPool>().Spawn(attackEffectPrefab, point->Position(),
                                                            point->Rotation());
            Engine().GetService<HitWeight>().Landed(enemy->Object(), point->Parent(), blow);
            enemy->EnemyTakeBlood(damageCount);
        });
}
