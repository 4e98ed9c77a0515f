#include "game/enemies/EnemyBloodPanel.h"

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Volume.h"
#include "game/enemies/EnemyBloodUI.h"
#include "game/enemies/EnemyHealth.h"
#include "game/overlays/HudFollow.h"

const engine::ClassInfo& EnemyBloodPanel::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("EnemyBloodPanel")
                                              .Field("offectX", &EnemyBloodPanel::offectX)
                                              .Field("offectY", &EnemyBloodPanel::offectY)
                                              .Field("offectZ", &EnemyBloodPanel::offectZ)
                                              .Field("enemyHeight", &EnemyBloodPanel::enemyHeight);
    return info;
}
void EnemyBloodPanel::OnCreate() {
    engine::SceneObject& self = Object();
    if (!enemyBloodPanelPrefab.empty()) {
        // A root of its own, not a child: it must not turn or scale with the enemy.
        enemyBloodPanel = Engine().Spawn(enemyBloodPanelPrefab, self.Position(), self.Rotation());
    }
    if (engine::SceneObject* bar = enemyBloodPanel.Get()) {
        bar->localScale = glm::vec3(0.015f, 0.015f, 0.01f);
        // The bar shows this enemy's health, not whichever enemy a tag search finds first.
        if (EnemyBloodUI* fill = bar->GetInChildren<EnemyBloodUI>(true))
            fill->health = self.Get<EnemyHealth>();
    }
    if (const engine::Volume* volume = self.Get<engine::Volume>())
        enemyHeight = volume->WorldBounds().Size().y;
}

void EnemyBloodPanel::OnActivate() {
    Engine().GetService<HudFollow>().AddBar(
        this, Object(), {&enemyBloodPanel, &offectX, &offectY, &offectZ, &enemyHeight});
}

void EnemyBloodPanel::OnDeactivate() {
    Engine().GetService<HudFollow>().RemoveBar(this);
}

void EnemyBloodPanel::OnRemove() {
    // A whole scene going down takes the bar with it anyway.
    const engine::Scene* scene = Object().GetScene();
    if (scene && scene->Unloading()) return;
    if (engine::SceneObject* bar = enemyBloodPanel.Get()) bar->Remove();
}
