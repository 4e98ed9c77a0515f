#pragma once
#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "services/adnet/Creative.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// A test ad's creative drawn with the UI toolkit: its ground, picture, advertiser, headline,
// call to action and "Ad" badge, laid out for the box it is given: a strip (banners), a tall
// card (the rectangle) or a wide card (the full-screen ads). Drawn only: nothing in it takes a
// tap, so a player's tap on an ad goes where it went before.
class CreativeView {
  public:
    // The widgets, under `parent`, from `depth` up. With `ground`, a sprite of the ad's colour
    // behind them; without, the caller's own widget is the ground (its colour is set on Show).
    void Build(engine::SceneObject& parent, int depth, ui::Widget* ground = nullptr);

    // Shows `creative` in the box of `size` reference pixels centred `offset` from `anchor`;
    // `drift` moves the picture sideways (a video's motion).
    void Show(const adnet::Creative& creative, ui::Anchor anchor, glm::vec2 offset, glm::vec2 size,
              float drift = 0.f);

  private:
    ui::Widget* ground_ = nullptr;
    ui::Sprite* picture_ = nullptr;
    ui::Label* advertiser_ = nullptr;
    ui::Label* headline_ = nullptr;
    ui::Sprite* action_ = nullptr;
    ui::Label* actionText_ = nullptr;
    ui::Sprite* badge_ = nullptr;
    ui::Label* badgeText_ = nullptr;
};
