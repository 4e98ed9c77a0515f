#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Spawns an enemy's health bar as a separate object and keeps it above the enemy's head,
// facing the camera. The bar goes when its enemy goes.
class EnemyBloodPanel : public engine::Component {
  public:
    float offectX = 0.f;
    float offectY = 0.f;
    float offectZ = 0.f;
    std::string enemyBloodPanelPrefab;  // template of the bar
    engine::Ref<engine::SceneObject> enemyBloodPanel;
    float enemyHeight = 0.f;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

  private:
    // The main camera, looked up again only once it is gone: a scene-wide tag search per
    // enemy per frame grows with the square of the enemies.
    engine::Ref<engine::SceneObject> camera_;
};
