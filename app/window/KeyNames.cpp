/*
 * Turns SDL's keyboard, gamepad button and gamepad axis codes into the engine's key names, so that
 * one key table serves every device. Gamepad input goes through engine::PadButton first; an input
 * with no counterpart ends as an empty string, which the window's event loop skips.
 */
#include "app/window/KeyNames.h"

#include <optional>

#include "engine/input/KeyNames.h"

namespace app {

namespace {

// Matches button by button, so SDL's numbering and the engine's need not agree. The triggers are
// missing because SDL reports them as axes.
std::optional<engine::PadButton> PadButtonOf(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        // Stick clicks and the guide button, for example, end here.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string KeyName(SDL_Scancode key) {
    // The device back key backs as Esc does.
    if (key == SDL_SCANCODE_AC_BACK) key = SDL_SCANCODE_ESCAPE;
    // SDL's scancodes are the keys' USB HID usages, the engine table's codes.
    return std::string(engine::KeyNameOfUsage(static_cast<int>(key)));
}

std::string ControllerButtonKey(Uint8 button) {
    const std::optional<engine::PadButton> pad = PadButtonOf(button);
    return pad ? std::string(engine::KeyNameOfPad(*pad)) : std::string();
}

// Names the key only; the caller compares the axis value with kTriggerPulled, so 16384 is still
// released and 16385 is pressed. The stick axes get no name, as the window reads the left stick
// separately.
std::string ControllerAxisKey(Uint8 axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
               ? std::string(engine::KeyNameOfPad(engine::PadButton::LeftTrigger))
               : std::string();
}

}  // namespace app
