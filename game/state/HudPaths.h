#pragma once
#include <array>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

// Where the HUD's controls and displays stand, by scene-object path: the game's components
// find them there, and so does the bot that plays through them.
namespace hud {

// The level's fight controls and displays.
inline constexpr std::string_view kAttackButton =
    "UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton";
inline constexpr std::array<std::string_view, 3> kSkillButtons = {
    "UI Root/Camera/Anchor-BottomRight/Panel/Skill1",
    "UI Root/Camera/Anchor-BottomRight/Panel/Skill2",
    "UI Root/Camera/Anchor-BottomRight/Panel/Skill3"};
inline constexpr std::string_view kHealthText = "UI Root/Camera/Anchor-TopLeft/Panel/Health/Text";
inline constexpr std::string_view kPowerBar = "UI Root/Camera/Anchor-TopLeft/Panel/Power";
inline constexpr std::string_view kTimeText = "UI Root/Camera/Anchor-Top/TimeText";
inline constexpr std::string_view kPauseButton = "UI Root/Camera/Anchor-TopRight/PauseBtn";
inline constexpr std::string_view kPanels = "UI Root/Camera/Anchor-Center/Panels";
inline constexpr std::string_view kStartButton =
    "UI Root/Camera/Anchor-Center/Panels/ObjectivePanel/StartBtn";
inline constexpr std::string_view kOfferDecline = "Rewarded UI Root/RewardedPanel/CancelBtn";

// The world's counters and the shop's quantity labels.

inline constexpr std::string_view kCoins = "UI Root/Camera/Anchor-TopRight/Panel/Coins";
inline constexpr std::string_view kStones = "UI Root/Camera/Anchor-TopRight/Panel/Stones";
inline constexpr std::string_view kKey = "UI Root/Camera/Anchor-TopRight/Panel/Key";
inline constexpr std::string_view kBlood = "UI Root/Camera/Anchor-TopRight/Panel/Blood";
inline constexpr std::string_view kPower = "UI Root/Camera/Anchor-TopRight/Panel/Power";
inline constexpr std::string_view kBloodSaleNum =
    "UI Root/Camera/Anchor-Center/BloodSaleNumPanel/NumSprite/Label";
inline constexpr std::string_view kPowerSaleNum =
    "UI Root/Camera/Anchor-Center/PowerSaleNumPanel/NumSprite/Label";
inline constexpr std::string_view kKeySaleNum =
    "UI Root/Camera/Anchor-Center/KeySaleNumPanel/NumSprite/Label";

// The component T at `path`, hidden panels included (the shop's panels start hidden).
template <class T>
T* Counter(engine::Runtime& runtime, std::string_view path) {
    engine::SceneObject* o = runtime.FindIncludingInactive(path);
    return o ? o->Get<T>() : nullptr;
}

}  // namespace hud
