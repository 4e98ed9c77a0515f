#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Volume.h"

// On a travelling skill effect: at its first contact with a solid body outside the ignored
// layers it removes itself and leaves its follow-up effect in its place.
class SkillEffect : public engine::Component {
  public:
    uint32_t ignoreLayers = 0;  // layers passed through; every other layer stops it
    std::string skillEffectPrefab;
    float radius = 0.5f;
    bool collided = false;

    ENGINE_CLASS_INFO();

    void OnFrame() override;

  private:
    std::vector<engine::Volume*> found_;
};
