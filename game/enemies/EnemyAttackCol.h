#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "game/state/HeroHealth.h"

// On an enemy's strike volume, active only while its strike window is open: every frame,
// hands damageCount to the hero's health once for each solid volume within the sphere.
class EnemyAttackCol : public engine::Component {
  public:
    uint32_t playerMask = 0;  // layers searched for the hero
    float radius = 0.5f;
    bool collided = false;  // set whenever a hit lands; never cleared
    engine::Ref<engine::SceneObject> hitPoint;
    float damageCount = 0.f;  // added to the hero's health: damage is negative
    engine::Ref<engine::SceneObject> player;
    engine::Ref<HeroHealth> ph;

    ENGINE_CLASS_INFO();

    void WeapCol();

    void OnCreate() override;
    void OnFrame() override;

  private:
    std::vector<engine::Volume*> found_;
};
