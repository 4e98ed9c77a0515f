#include "game/enemies/EnemyBloodUI.h"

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
    if (sprite && enemy) sprite->SetFillAmount(enemy->bloodPercent);
}
