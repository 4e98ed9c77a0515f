#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/HitWeight.h"

// The sword's strike against the boss: like AttackCol, on the same hit point.
class AttackBossCol : public engine::Component {
  public:
    uint32_t ignoreLayers = 0;  // despite the name: the layers struck
    float radius = 0.5f;
    std::string attackEffectPrefab;
    engine::Ref<engine::SceneObject> hitPoint;
    float damageCount = 0.f;  // per body per frame
    engine::Ref<BossHealth> bh;

    // How the blows of the window now open look (set by the slash that opens it).
    Blow blow = Blow::Light;

    ENGINE_CLASS_INFO();

    void OnFrame() override;

  private:
    std::vector<engine::Volume*> found_;
};
