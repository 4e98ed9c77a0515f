#pragma once
#include <array>
#include <span>
#include <string_view>

// The keys (engine::Input names) the fight, potion and pause controls answer to. The HUD binds
// them and the controls screen lists them, so the two cannot part.
namespace content::bindings {

inline constexpr std::array<std::string_view, 2> kAttack = {"space", "pad a"};
// A gamepad's X and Y feed "1" and "2"; its B is the third skill by its own name.
inline constexpr std::array<std::string_view, 1> kSkill1 = {"1"};
inline constexpr std::array<std::string_view, 1> kSkill2 = {"2"};
inline constexpr std::array<std::string_view, 2> kSkill3 = {"3", "pad b"};
inline constexpr std::array<std::span<const std::string_view>, 3> kSkills = {kSkill1, kSkill2,
                                                                             kSkill3};
inline constexpr std::array<std::string_view, 1> kHealthPotion = {"4"};
inline constexpr std::array<std::string_view, 1> kPowerPotion = {"5"};
inline constexpr std::array<std::string_view, 3> kPause = {"p", "escape", "focus lost"};

}  // namespace content::bindings
