#pragma once
#include <string>

#include "engine/core/Component.h"

// Animation names of the second enemy kind; data only.
class GirlAnimation : public engine::Component {
  public:
    std::string idleAnimationName;

    ENGINE_CLASS_INFO();
};
