/*
 * Carries the game into the next scene when the hero enters this volume. It asks for the load,
 * marks the listed objects to outlast it, then moves hero, boss and salesman to their arrival
 * points.
 */
#include "game/world/NextSceneTrigger.h"

#include "engine/core/Runtime.h"
#include "game/state/Tags.h"

const engine::ClassInfo& NextSceneTrigger::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("NextSceneTrigger");
    return info;
}

void NextSceneTrigger::OnCreate() {
    // Overwrites whatever the three public points held, so the constants decide the places.
    newPoint = kHeroArrives;
    bossNewPoint = kBossArrives;
    saleNewPoint = kSalesManArrives;
}

void NextSceneTrigger::OnBodyEnter(engine::Volume& other) {
    if (other.Object().tag != Tags::player) return;
    Engine().LoadScene(kNextScene);
    for (const auto* carried : {&uiRoot, &playerNinja, &playerCamera, &playerJoystick, &boss,
                                &transPoint1, &transPoint2, &salesMan})
        if (engine::SceneObject* o = carried->Get()) o->KeepAcrossLoads();
    if (engine::SceneObject* hero = playerNinja.Get()) hero->SetPosition(newPoint);
    if (engine::SceneObject* b = boss.Get()) b->SetPosition(bossNewPoint);
    if (engine::SceneObject* sales = salesMan.Get()) sales->SetPosition(saleNewPoint);
}
