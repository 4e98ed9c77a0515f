#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Spawns an enemy's health bar as a separate object and keeps it above the enemy's head,
// facing the camera (HudFollow does that for every bar in one pass a frame, reading these
// fields). The bar goes when its enemy goes.
class EnemyBloodPanel : public engine::Component {
  public:
    // What HudFollow reads every frame first, together.
    float offectX = 0.f;
    float offectY = 0.f;
    float offectZ = 0.f;
    float enemyHeight = 0.f;
    engine::Ref<engine::SceneObject> enemyBloodPanel;
    std::string enemyBloodPanelPrefab;  // template of the bar

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemove() override;
};
