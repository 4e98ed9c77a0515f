#pragma once
#include "engine/core/Component.h"

// Marks the hero's attack label; it shows whatever the scene authored.
class ATKnumLabel : public engine::Component {
  public:
    ENGINE_CLASS_INFO();
};
