#pragma once
#include "engine/core/Component.h"

// Marks the hero's defence label; it shows whatever the scene authored.
class DEFNumLabel : public engine::Component {
  public:
    ENGINE_CLASS_INFO();
};
