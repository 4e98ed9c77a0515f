/*
 * Mirrors the boss's health onto HUD sprites. OnStart collects the sprites and finds the boss by
 * tag; OnFrame then polls its BossHealth and BossAI, so neither needs to know about the bar.
 */
#include "game/enemies/BossHealthBar.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/BossAI.h"
#include "game/enemies/BossHealth.h"
#include "game/state/Tags.h"

const engine::ClassInfo& BossHealthBar::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("BossHealthBar");
    return info;
}

void BossHealthBar::OnStart() {
    fill_ = Object().Get<ui::Sprite>();
    std::vector<ui::Sprite*> sprites;
    Object().GetAllInChildren(sprites, true);
    for (ui::Sprite* s : sprites) sprites_.emplace_back(s);
    // With no tagged boss both handles stay empty, and OnFrame hides the sprites.
    if (engine::SceneObject* boss = Engine().FindByTag(Tags::boss)) {
        health_ = boss->Get<BossHealth>();
        ai_ = boss->Get<BossAI>();
    }
}

void BossHealthBar::OnFrame() {
    const BossHealth* health = health_.Get();
    const BossAI* ai = ai_.Get();
    // Being awake means that BossAI is enabled; isDead plays no part.
    const bool shown = health && ai && ai->Enabled();
    for (const auto& sprite : sprites_)
        if (ui::Sprite* s = sprite.Get(); s && s->Enabled() != shown) s->SetEnabled(shown);
    // Written even while the bar is hidden, so it appears with the right amount.
    if (ui::Sprite* fill = fill_.Get(); fill && health) fill->SetFillAmount(health->bloodPercent);
}
