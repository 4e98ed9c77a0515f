/*
 * Turns wishes about the stick and the buttons into input state, with a single pointer for every
 * button. A press aims at the point the UI reports as hittable, and Tap steps the runtime itself.
 */
#include "app/bot/Hands.h"

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace app {

Hands::Hands(engine::Runtime& runtime) : runtime_(runtime) {
    runtime_.GetService<ui::UiSystem>();  // the toolkit hears the pointer from the first frame
}

void Hands::Stick(glm::vec2 axis) {
    runtime_.GetService<engine::Input>().SetStick(axis);
}

bool Hands::Hold(const std::string& button) {
    if (holding_ == button) return true;
    if (!holding_.empty()) {
        // Moving to another button costs this call: it only releases, and the caller asks again
        // next frame to press.
        Lift();
        return false;
    }
    const engine::SceneObject* o = runtime_.Find(button);
    if (!o) return false;
    const auto point = ui::UiSystem::HitPoint(*o);
    if (!point) return false;  // switched off: a finger there would press nothing
    runtime_.GetService<engine::Input>().SetPointer(*point, true);
    holding_ = button;
    return true;
}

void Hands::Lift() {
    auto& input = runtime_.GetService<engine::Input>();
    if (input.PointerHeld()) input.SetPointer(input.PointerPosition(), false);
    holding_.clear();
}

bool Hands::Tap(const std::string& button, float dt) {
    // Lifting first empties holding_, so the Hold below presses at once instead of spending its
    // call on a release.
    Lift();
    runtime_.Step(dt);
    if (!Hold(button)) return false;
    runtime_.Step(dt);
    Lift();
    runtime_.Step(dt);
    return true;
}

}  // namespace app
