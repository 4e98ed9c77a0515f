#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"

class BossAI;

// The boss's wake-up volume: the hero's first entry enables the boss's decisions, and the
// volume switches itself off for good.
class BossStartMove : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnBodyEnter(engine::Volume& other) override;

  private:
    engine::Ref<engine::Volume> col;  // its own trigger volume, whatever its shape
    engine::Ref<engine::SceneObject> boss;
    engine::Ref<BossAI> ba;
};
