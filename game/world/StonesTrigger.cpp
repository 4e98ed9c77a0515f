/*
 * Lets the hero collect a stone by walking into it. Other bodies are turned away by their tag; for
 * him the object is removed, its effect spawned in its place and the counter raised.
 */
#include "game/world/StonesTrigger.h"

#include "engine/core/Runtime.h"
#include "game/state/HudPaths.h"
#include "game/state/Tags.h"
#include "game/world/Stones.h"

const engine::ClassInfo& StonesTrigger::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("StonesTrigger").Field("num", &StonesTrigger::num);
    return info;
}

void StonesTrigger::OnCreate() {
    st = hud::Counter<Stones>(Engine(), hud::kStones);
}

void StonesTrigger::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    engine::SceneObject& self = Object();
    self.Remove();
    // The effect is optional: with no template named, the stone still counts.
    if (!stonesEffect.empty()) Engine().Spawn(stonesEffect, self.Position(), self.Rotation());
    if (Stones* stones = st.Get()) stones->StonesNumAdd(num);
}
