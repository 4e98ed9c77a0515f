#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Volume.h"

class EnemyHealth;

// On a skill's damage effect: strikes every enemy body within `radius` each frame, for as
// long as the effect exists.
class SkillDamage : public engine::Component {
  public:
    uint32_t ignoreLayers = 0;  // despite the name: the layers struck
    float radius = 1.f;
    float damageCount = 0.f;  // per body per frame
    engine::Ref<EnemyHealth> attackTarget;
    std::string damageEffect;

    ENGINE_CLASS_INFO();

    void OnFrame() override;

  private:
    std::vector<engine::Volume*> found_;
};
