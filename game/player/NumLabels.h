#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/state/Tags.h"

// Shows one maximum of the hero, a field of one of its components, as the text of the label
// on this object, every frame.
template <class Source, float Source::*Maximum>
class NumLabel : public engine::Component {
  public:
    engine::Ref<ui::Label> label;  // on this object

    void OnCreate() override {
        player = Engine().FindByTag(Tags::player);
        if (engine::SceneObject* hero = player.Get()) source = hero->template Get<Source>();
        label = Object().template Get<ui::Label>();
    }
    void OnFrame() override {
        Source* from = source.Get();
        ui::Label* to = label.Get();
        if (from && to) to->text = engine::FormatValue(from->*Maximum);
    }

  private:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<Source> source;
};

// The hero's maximum health.
class HealthNumLabel : public NumLabel<PlayerHealth, &PlayerHealth::playerHealth> {
  public:
    ENGINE_CLASS_INFO();
};

// The hero's maximum power.
class PowerNumLabel : public NumLabel<PlayerPower, &PlayerPower::playerPower> {
  public:
    ENGINE_CLASS_INFO();
};
