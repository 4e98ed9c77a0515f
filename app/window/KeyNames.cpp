#include "app/window/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace app {

std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "escape";
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string ControllerButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "space";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return "escape";
        case SDL_CONTROLLER_BUTTON_START:
            return "return";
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
            return {};
    }
}

}  // namespace app
