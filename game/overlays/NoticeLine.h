#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

// The platform's notices to the player (engine::Platform::Tell: a save the disk refuses, a link
// nothing could open), the newest shown over the bottom of the screen for kShownSeconds of the
// player's clock, in front of every screen and ad; play goes on under it.
class NoticeLine : public engine::Component {
  public:
    static constexpr float kShownSeconds = 8.f;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnFrame() override;

    ui::Label& Text() const { return *text_; }

  private:
    engine::SceneObject* line_ = nullptr;
    ui::Label* text_ = nullptr;
    size_t told_ = 0;  // notices seen so far
    float left_ = 0.f;
};
