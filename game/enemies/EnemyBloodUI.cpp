#include "game/enemies/EnemyBloodUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/enemies/EnemyHealth.h"

const engine::ClassInfo& EnemyBloodUI::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("EnemyBloodUI");
    return info;
}
void EnemyBloodUI::OnCreate() {
    enemyBloodUI = Object().Get<ui::Sprite>();
    if (ui::Sprite* sprite = enemyBloodUI.Get()) sprite->SetFillAmount(1.f);
}

void EnemyBloodUI::OnFrame() {
    ui::Sprite* sprite = enemyBloodUI.Get();
    const EnemyHealth* enemy = health.Get();
    // The exact fraction: a living enemy below one point of health must not look dead.
    if (sprite && enemy && enemy->enemyHealth > 0.f)
        sprite->SetFillAmount(std::max(enemy->realHealth, 0.f) / enemy->enemyHealth);
}
