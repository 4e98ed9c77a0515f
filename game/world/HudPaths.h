#pragma once
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

// Where the HUD's counters and the shop's quantity labels stand; the world finds them there.
namespace hud {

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
