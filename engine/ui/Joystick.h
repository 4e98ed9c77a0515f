#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/Widget.h"

namespace engine {
class Input;
}

namespace ui {

class UiSystem;

// The on-screen virtual joystick. A press within `radius` of its centre grabs it (it needs no
// collision volume of its own; a front-most widget with an enabled volume still blocks it).
// A finger (engine::Input touch) grabs it the same way, while other fingers press buttons.
// While grabbed, its axis = (pointer − centre) / radius, clamped to length 1, x right, y up.
// Not grabbed, the arrow keys / WASD and the gamepad stick move it instead. While a modal
// panel it is not inside is up, it reads centred.
//
// Every frame its axis is off centre, every joystick raises the UI system's move notification
// with its axis; when the axis returns to the centre (release, keys up, stick back, or the
// joystick switched off) it raises move-end once.
class Joystick : public Widget {
  public:
    float radius = 100.f;  // UI pixels

    ENGINE_CLASS_INFO();

    glm::vec2 Axis() const { return axis_; }
    // A gamepad stick for this joystick only (the front end may feed engine::Input's stick
    // instead, which every joystick reads). Stays until fed again; zero lets go.
    void FeedAxis(glm::vec2 axis) { fed_ = axis; }

    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;

  private:
    glm::vec2 ComputeAxis() const;
    void RaiseMoveEnd();

    // This runtime's, from creation on.
    const engine::Input* input_ = nullptr;
    UiSystem* system_ = nullptr;
    glm::vec2 axis_{0.f};
    glm::vec2 fed_{0.f};
    bool moving_ = false;
};

}  // namespace ui
