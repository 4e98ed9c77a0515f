/*
 * Resolves the boss and its BossAI once at creation, then waits for a volume tagged as the player
 * to flip two enabled flags.
 */
#include "game/enemies/BossStartMove.h"

#include "engine/core/Runtime.h"
#include "game/enemies/BossAI.h"
#include "game/state/Tags.h"

const engine::ClassInfo& BossStartMove::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("BossStartMove");
    return info;
}

void BossStartMove::OnCreate() {
    col = Object().Get<engine::Volume>();
    boss = Engine().FindByTag(Tags::boss);
    // There is no later lookup, so a boss missing now is not woken here.
    if (engine::SceneObject* b = boss.Get()) ba = b->Get<BossAI>();
}

void BossStartMove::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    if (BossAI* ai = ba.Get()) ai->SetEnabled(true);
    if (engine::Volume* volume = col.Get()) volume->SetEnabled(false);
}
