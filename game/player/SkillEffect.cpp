/*
 * Watches for a travelling effect's first solid contact and then swaps it for its follow-up
 * effect.
 */
#include "game/player/SkillEffect.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/player/SolidHits.h"
#include "game/player/SpawnEffect.h"

const engine::ClassInfo& SkillEffect::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("SkillEffect")
                                              .Field("radius", &SkillEffect::radius)
                                              .Field("collided", &SkillEffect::collided);
    return info;
}
void SkillEffect::OnFrame() {
    engine::SceneObject& self = Object();
    // The mask is inverted here: with only bit 2 set in ignoreLayers, every layer except that one
    // is queried. The callback only raises a flag, so touching three volumes at once still gives
    // one burst.
    ForEachSolidHit(Engine(), self.Position(), radius, ~ignoreLayers, found_,
                    [&](engine::Volume&) { collided = true; });
    if (!collided) return;
    // Gone at the end of this frame, so the burst happens once.
    self.Remove();
    // Removal waits for the end of the frame, so the position and rotation can still be read here.
    SpawnEffect(Engine(), skillEffectPrefab, self.Position(), self.Rotation());
}
