#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Bound.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"

// On a boss's skill effect: the first frame it finds the hero's body it hurts him, once per
// solid volume found in that frame, and removes itself.
class SkillDamageCol : public engine::Component {
  public:
    uint32_t playerMask = 0;  // layers searched for the hero
    float radius = 1.f;
    bool collided = false;    // set on a hit; never cleared
    float damageCount = 0.f;  // added to the hero's health: damage is negative
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::Component> ph;  // the hero's PlayerHealth, by published names

    ENGINE_CLASS_INFO();

    void WeapCol();

    void OnCreate() override;
    void OnFrame() override;

  private:
    std::vector<engine::Volume*> found_;
    engine::BoundOp<float> takeBlood_;  // `ph`'s TakeBlood, bound when `ph` changes
};
