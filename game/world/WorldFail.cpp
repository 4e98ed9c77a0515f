/*
 * Ends the game once when the hero dies. OnStart finds the health components of hero and boss,
 * OnFrame watches the death flag, and Failed shows the panel and stops time.
 */
#include "game/world/WorldFail.h"

#include "engine/core/Runtime.h"
#include "game/enemies/BossHealth.h"
#include "game/level/TheHero.h"
#include "game/player/PlayerHealth.h"
#include "game/state/Tags.h"

const engine::ClassInfo& WorldFail::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("WorldFail").Op("Failed", &WorldFail::Failed);
    return info;
}

void WorldFail::OnStart() {
    if (engine::SceneObject* hero = TheHero(Engine())) hero_ = hero->Get<PlayerHealth>();
    if (engine::SceneObject* boss = Engine().FindByTag(Tags::boss)) boss_ = boss->Get<BossHealth>();
}

void WorldFail::OnFrame() {
    const PlayerHealth* hero = hero_.Get();
    if (!ended_ && hero && hero->playerDead) Failed();
}

void WorldFail::Failed() {
    const BossHealth* boss = boss_.Get();
    // Checks ended_ again because Failed is also a registered operation, which can run without
    // OnFrame's test.
    if (ended_ || (boss && boss->isDead)) return;
    ended_ = true;
    if (engine::SceneObject* panel = failPanel.Get()) panel->SetActive(true);
    Engine().SetTimeScale(0.f);
}
