/*
 * Publishes this enemy's tuning fields and state, and records the hero's position once.
 */
#include "game/enemies/EnemyGirlAI.h"

#include "engine/core/Runtime.h"
#include "game/state/Tags.h"

const engine::ClassInfo& EnemyGirlAI::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("EnemyGirlAI")
                                              .Field("moveSpeed", &EnemyGirlAI::moveSpeed)
                                              .Field("thinkTime", &EnemyGirlAI::thinkTime)
                                              .Field("state", &EnemyGirlAI::state);
    return info;
}
// The position is taken at creation and does not follow the hero; with no tagged hero it stays at
// the origin.
void EnemyGirlAI::OnCreate() {
    if (const engine::SceneObject* hero = Engine().FindByTag(Tags::player))
        player_ = hero->Position();
}
