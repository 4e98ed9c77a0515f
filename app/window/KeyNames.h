#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace app {

// The engine::Input name of a key by its physical position (scancode), so WASD and the digit
// row stay where they are on any layout: the name the key has on a US layout, lower case
// ("escape", "space", "left", "w", "1", "return", "left shift", "f3", …). The device back key
// reads as "escape". The numpad stands in for the rest: 8 4 6 2 the arrows, Enter "return",
// 0 "space" (attack), / * - the skills "1" "2" "3". Empty for keys without a name.
std::string KeyName(SDL_Scancode key);

// The key a gamepad button stands for: A "pad a" (attack in play, presses the focused control),
// B "pad b" (the third skill in play, back in menus), X and Y the skills "1" and "2" (the
// right shoulder "3" too), Start "p" (pause and resume), Back "escape", the pad the arrow keys.
// Empty: none.
std::string ControllerButtonKey(Uint8 button);

}  // namespace app
