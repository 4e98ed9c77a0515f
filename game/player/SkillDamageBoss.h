#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Volume.h"
#include "game/enemies/BossHealth.h"

// A skill's damage effect against the boss: like SkillDamage.
class SkillDamageBoss : public engine::Component {
  public:
    uint32_t ignoreLayers = 0;  // despite the name: the layers struck
    float radius = 1.f;
    float damageCount = 0.f;  // per body per frame
    engine::Ref<BossHealth> attackTarget;
    std::string damageEffect;

    ENGINE_CLASS_INFO();

    void OnFrame() override;

  private:
    std::vector<engine::Volume*> found_;
};
