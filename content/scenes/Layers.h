#pragma once
#include <cstdint>

#include "engine/ui/Widget.h"

// The GamePlay scene's layer table. Damage queries name the layers they strike, so every
// volume sits on the layer of what it is.
namespace content::layers {

inline constexpr int kDefault = 0;
inline constexpr int kUi = ui::kUiLayer;  // 5: the HUD, out of every world query
inline constexpr int kHero = 8;           // the hero's body
inline constexpr int kEnemy = 9;          // enemy bodies
inline constexpr int kPickup = 10;        // coin pickups (triggers)
inline constexpr int kEffect = 11;        // spawned effects
inline constexpr int kEnvironment = 12;   // walls and obstacles
inline constexpr int kBoss = 13;          // the boss's body (second path)

constexpr uint32_t Mask(int layer) {
    return 1u << layer;
}

// What each kind of damage strikes.
inline constexpr uint32_t kHeroStrikes = Mask(kEnemy);
inline constexpr uint32_t kHeroStrikesBoss = Mask(kBoss);
inline constexpr uint32_t kEnemyStrikes = Mask(kHero);
// A travelling skill effect bursts on enemies, the boss and the arena; it passes through
// everything else (its "ignore" mask).
inline constexpr uint32_t kTravellerPassesThrough =
    ~(Mask(kEnemy) | Mask(kBoss) | Mask(kEnvironment));

}  // namespace content::layers
