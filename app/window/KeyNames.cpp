/*
 * Two stateless switches turn physical keys and gamepad buttons into one shared set of lower-case
 * names, so numpad 8 and the pad's up both arrive as "up" and code further on needs no case for
 * the device. The caller passes a name on for press and release alike, and drops an empty one.
 */
#include "app/window/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace app {

std::string KeyName(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_AC_BACK:
            return "escape";
        case SDL_SCANCODE_KP_8:
            return "up";
        case SDL_SCANCODE_KP_2:
            return "down";
        case SDL_SCANCODE_KP_4:
            return "left";
        case SDL_SCANCODE_KP_6:
            return "right";
        case SDL_SCANCODE_KP_ENTER:
            return "return";
        case SDL_SCANCODE_KP_0:
            return "space";
        case SDL_SCANCODE_KP_DIVIDE:
            return "1";
        case SDL_SCANCODE_KP_MULTIPLY:
            return "2";
        case SDL_SCANCODE_KP_MINUS:
            return "3";
        default:
            break;
    }
    // Scancode names are the US layout's, whatever layout the player has.
    std::string name = SDL_GetScancodeName(key);
    // SDL's "Left Shift" becomes "left shift"; an unnamed key gives "" and passes through
    // unchanged. The unsigned char parameter matters because tolower is undefined for negative
    // char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string ControllerButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "pad a";
        case SDL_CONTROLLER_BUTTON_B:
            return "pad b";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "escape";
        case SDL_CONTROLLER_BUTTON_START:
            return "p";
        case SDL_CONTROLLER_BUTTON_X:
            return "1";
        case SDL_CONTROLLER_BUTTON_Y:
            return "2";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "3";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        default:
            // Unlike keys, which fall back to SDL's own name, an unlisted button such as the left
            // shoulder yields nothing.
            return {};
    }
}

}  // namespace app
