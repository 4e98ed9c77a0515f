#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/UiSystem.h"

// Every key the game keeps in the settings store, in one place. The texts are the saved
// format: renaming one here orphans every player's value under the old name. A key added
// anywhere in the game is added here, to `All` too, so the character table cannot take it.
namespace StoreKeys {

inline constexpr std::string_view TotalCoin = "TotalCoin";        // the coin balance
inline constexpr std::string_view LevelNo = "LevelNo";            // the level to play, 1..20
inline constexpr std::string_view LevelOpen = "LevelOpen";        // levels 1 to this are open
inline constexpr std::string_view SelectedTank = "SelectedTank";  // the chosen character
inline constexpr std::string_view GameMusic = "GameMusic";  // character screen music: 1 on, 2 off
inline constexpr std::string_view KeyNum = "keyNum";        // the key counter's starting count
inline constexpr std::string_view UnLockedLevel = "unLockedLevel";  // read once, used by nothing
inline constexpr std::string_view UserConsent = "userConsent";      // 1: personalised ads
inline constexpr std::string_view TermsShown = "TermsShown";        // 1: the consent was answered
inline constexpr std::string_view MusicVolume = "MusicVolume";      // the music sliders, 0..1
// The toolkit's global sound volume: the toolkit owns the key, the game only names it.
inline constexpr std::string_view Sound = ui::UiSystem::kSoundKey;
inline constexpr std::string_view ShowFps = "ShowFps";              // frame-rate read-outs
inline constexpr std::string_view DamageNumbers = "DamageNumbers";  // 0 hides the hit numbers
// The window as the player left it.
inline constexpr std::string_view Fullscreen = "Fullscreen";
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";
inline constexpr std::string_view Vsync = "Vsync";
inline constexpr std::string_view Quality = "Quality";  // the picture: low, medium or high
// Of the window the world is drawn at, in percent; 0 or absent: the quality's own.
inline constexpr std::string_view ResolutionScale = "ResolutionScale";
// The player's key and pad button for each action, as game/state/Bindings writes them.
inline constexpr std::string_view Controls = "Controls";

inline constexpr std::array All = {TotalCoin,     LevelNo,     LevelOpen,       SelectedTank,
                                   GameMusic,     KeyNum,      UnLockedLevel,   UserConsent,
                                   TermsShown,    MusicVolume, Sound,           ShowFps,
                                   DamageNumbers, Fullscreen,  WindowWidth,     WindowHeight,
                                   Vsync,         Quality,     ResolutionScale, Controls};

// The per-character keys are the character table's: its name (1 = owned), each skin's
// texture name (1 = owned), and this one, the index of the chosen skin.
inline std::string SkinChoice(std::string_view character) {
    return std::string(character) + "Skin";
}

}  // namespace StoreKeys
