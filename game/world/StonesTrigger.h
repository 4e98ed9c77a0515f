#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Volume.h"

class Stones;

// A stone pickup: gone at once, with its effect, adding `num` to the stones counter.
class StonesTrigger : public engine::Component {
  public:
    std::string stonesEffect;  // template spawned on pickup
    int num = 1;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnBodyEnter(engine::Volume& other) override;

  private:
    engine::Ref<Stones> st;
};
