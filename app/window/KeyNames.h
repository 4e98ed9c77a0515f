#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace app {

// The engine::Input name of a key by its physical position (scancode), from the engine's key
// table (engine/input/KeyNames.h). The device back key reads as "escape". Empty for keys
// without a name.
std::string KeyName(SDL_Scancode key);

// The key a gamepad button stands for, from the same table. Empty: none.
std::string ControllerButtonKey(Uint8 button);
// The key a gamepad axis stands for when pulled past halfway (the left trigger). Empty: none.
std::string ControllerAxisKey(Uint8 axis);
inline constexpr Sint16 kTriggerPulled = 16384;

}  // namespace app
