#pragma once
#include "engine/core/Component.h"

// Spins its object about its vertical axis while the pointer that went down on it drags
// sideways. The object needs a press area (an event listener or widget and its own volume).
class MouseDragRotate : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void OnFrame() override;

  private:
    float rotationSpeed = 0.6f;  // degrees per unit of "Mouse X"
};
