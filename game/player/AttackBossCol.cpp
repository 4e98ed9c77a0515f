/*
 * Each frame, looks up the boss's health on every volume ForEachSolidHit reports around the hit
 * point, and where there is one spawns the effect and strikes. Without a hit point nothing
 * happens.
 */
#include "game/player/AttackBossCol.h"

#include "engine/core/Runtime.h"
#include "game/player/SolidHits.h"
#include "game/world/EffectPool.h"

const engine::ClassInfo& AttackBossCol::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("AttackBossCol")
                                              .Field("radius", &AttackBossCol::radius)
                                              .Field("damageCount", &AttackBossCol::damageCount);
    return info;
}
void AttackBossCol::OnFrame() {
    engine::SceneObject* point = hitPoint.Get();
    if (!point) return;
    ForEachSolidHit(Engine(), point->Position(), radius, ignoreLayers, found_,
                    [&](engine::Volume& volume) {
                        // Must come before Strike: it also binds the damage operation to this
                        // boss, which Strike then calls without a lookup by name.
                        engine::Component* boss = strike_.HealthOf(volume.Object());
                        if (!boss) return;  // not the boss: nothing to damage
                        bh = boss;
                        Engine().GetService<EffectPool>().Spawn(
                            attackEffectPrefab, point->Position(), point->Rotation());
                        strike_.Strike(*boss, damageCount);
                    });
}
