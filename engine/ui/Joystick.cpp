/*
 * Turns a held pointer, or else the summed keys, stick and fed input, into an axis no longer than
 * 1. A move is raised each frame the axis is non-zero, and one end event when it stops.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace ui {

namespace {

glm::vec2 ClampLength(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.f ? v / length : v;
}

}  // namespace

const engine::ClassInfo& Joystick::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("Joystick").Inherit(Widget::Class()).Field("radius", &Joystick::radius);
    return info;
}
void Joystick::OnCreate() {
    Widget::OnCreate();
    input_ = &Engine().GetService<engine::Input>();
    system_ = &Engine().GetService<UiSystem>();
}

glm::vec2 Joystick::ComputeAxis() const {
    // Under a modal panel the stick is let go, whatever still pushes it.
    if (!system_->TakesInput(Object())) return glm::vec2(0.f);
    // The pointer overrides the other inputs: held 30 pixels right of centre with radius 60, it
    // gives (0.5, 0).
    if (const auto at = system_->HeldAt(Object()); at && radius > 0.f)
        return ClampLength((*at - ScreenPosition()) / radius);
    return ClampLength(input_->KeyAxis() + input_->Stick() + fed_);
}

void Joystick::OnFrame() {
    axis_ = ComputeAxis();
    if (axis_ != glm::vec2(0.f)) {
        moving_ = true;
        system_->JoystickMove().Raise(axis_);
    } else if (moving_) {
        RaiseMoveEnd();
    }
}

void Joystick::OnActivate() {
    Widget::OnActivate();
    // Focus reads this count and navigates when it is zero, so each activation needs its matching
    // decrement.
    ++system_->liveJoysticks_;
}

// Switched off mid-move (the pause menu does that): the hero must not keep running.
void Joystick::OnDeactivate() {
    Widget::OnDeactivate();
    --system_->liveJoysticks_;
    axis_ = glm::vec2(0.f);
    if (moving_) RaiseMoveEnd();
}

void Joystick::RaiseMoveEnd() {
    // Cleared before raising, so a listener that deactivates the joystick does not trigger a
    // second end event.
    moving_ = false;
    system_->JoystickMoveEnd().Raise();
}

}  // namespace ui
