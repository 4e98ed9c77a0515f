/*
 * Looks up the HUD's key counter once, at creation, and adds one key to it when the player's body
 * enters. Without a counter the pickup still goes, and no key is counted.
 */
#include "game/world/KeyTrigger.h"

#include "engine/core/Runtime.h"
#include "game/state/HudPaths.h"
#include "game/state/Tags.h"
#include "game/world/KeyNum.h"

const engine::ClassInfo& KeyTrigger::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("KeyTrigger");
    return info;
}

void KeyTrigger::OnCreate() {
    kn = hud::Counter<KeyNum>(Engine(), hud::kKey);
}

void KeyTrigger::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    Object().Remove();
    if (KeyNum* keys = kn.Get()) keys->KeyNumAdd(1);
}
