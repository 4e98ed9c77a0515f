#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "game/state/HeroHealth.h"

// On a boss's skill effect: the first frame it finds the hero's body it hurts him, once per
// solid volume found in that frame, and removes itself.
class SkillDamageCol : public engine::Component {
  public:
    uint32_t playerMask = 0;  // layers searched for the hero
    float radius = 1.f;
    bool collided = false;    // set on a hit; never cleared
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
