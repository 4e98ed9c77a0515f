#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

class EnemyHealth;

// On a health bar's fill sprite: starts the bar full, then shows the health fraction of the
// enemy that spawned it.
class EnemyBloodUI : public engine::Component {
  public:
    engine::Ref<ui::Sprite> enemyBloodUI;
    engine::Ref<EnemyHealth> health;  // set by the enemy's EnemyBloodPanel

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;
};
