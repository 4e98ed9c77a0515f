/*
 * Turns its object each frame by the pointer's sideways movement, but only while the UI system
 * reports a drag that was pressed on this very object. With no UI system it stays still.
 */
#include "game/player/MouseDragRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

const engine::ClassInfo& MouseDragRotate::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("MouseDragRotate");
    return info;
}
void MouseDragRotate::OnFrame() {
    const ui::UiSystem* ui = Engine().FindService<ui::UiSystem>();
    if (!ui || ui->PressedObject() != &Object() || !ui->IsDragging()) return;
    // An axis value of 10 gives 6 degrees.
    const float degrees = Engine().GetService<engine::Input>().GetAxis("Mouse X") * rotationSpeed;
    // Positive "Mouse X" turns it about its own downward axis, the reverse of its up.
    Object().localRotation =
        Object().localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, -1.f, 0.f));
}
