#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace app {

// The engine::Input name of a keyboard key: SDL's key name in lower case ("escape", "space",
// "left", "w", "return", "left shift", …); the device back key reads as "escape". Empty for
// keys without a name.
std::string KeyName(SDL_Keycode key);

// The key a gamepad button stands for: A "space" (attack), B and Back "escape", Start
// "return", X, Y and the right shoulder the skill keys "1", "2", "3", the pad the arrow keys.
// Empty: none.
std::string ControllerButtonKey(Uint8 button);

}  // namespace app
