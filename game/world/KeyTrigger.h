#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Volume.h"

class KeyNum;

// A key pickup: gone at once, one more key on the counter.
class KeyTrigger : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnBodyEnter(engine::Volume& other) override;

  private:
    engine::Ref<KeyNum> kn;
};
