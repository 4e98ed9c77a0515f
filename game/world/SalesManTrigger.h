#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "game/state/HeroHealth.h"

// The salesman's volume: the shop opens while the hero stands in it; walking out closes the
// shop and every panel under it. The shop holds the keys and the pad, and the fight goes on
// under it: a blow to the hero closes it too, so that he is never struck while he cannot answer.
class SalesManTrigger : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> salsePanel;
    engine::Ref<engine::SceneObject> bloodSalePanel;
    engine::Ref<engine::SceneObject> powerSalePanel;
    engine::Ref<engine::SceneObject> keySalePanel;
    engine::Ref<engine::SceneObject> newsPanel;
    engine::ClipPtr salesManSound;

    ENGINE_CLASS_INFO();

    // The shop and every panel under it close (its Leave button; walking out).
    void CloseShop();

    void OnBodyEnter(engine::Volume& other) override;
    void OnBodyLeave(engine::Volume& other) override;
    void OnFrame() override;

  private:
    engine::Ref<HeroHealth> hero_;
    float healthSeen_ = 0.f;
};
