#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class PlayerHealth;
class BossHealth;

// The world's end for a fallen hero, as a level's fail: play stops (time scale 0) under a modal
// panel whose buttons offer the world again or the menu. Once the boss is dead the world is won,
// and a fall after that ends nothing. It sits on the HUD, so it goes on into the boss's arena.
class WorldFail : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> failPanel;

    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnFrame() override;
    void Failed();

  private:
    engine::Ref<PlayerHealth> hero_;
    engine::Ref<BossHealth> boss_;
    bool ended_ = false;
};
