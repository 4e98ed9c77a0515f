#pragma once
#include <string_view>

#include "game/state/StoreKeys.h"

// The level counters, and the names under which the game's first screens knew some of the
// stored values (the keys themselves are StoreKeys').
class GlobalClass {
  public:
    static constexpr std::string_view TotalCash = StoreKeys::TotalCoin;
    static constexpr std::string_view LevelNo = StoreKeys::LevelNo;
    static constexpr std::string_view LevelOpen = StoreKeys::LevelOpen;
    static constexpr std::string_view SelectedTank = StoreKeys::SelectedTank;
    // Named and never read or written.
    static constexpr std::string_view SelectedCar = "SelectedCar";
    static constexpr std::string_view PickedItem = "";
    static constexpr std::string_view Mode = "Mode";
    static constexpr std::string_view Tutorial = "tutorial";
    static constexpr std::string_view GP_Tutorial = "GP_Tutorial";

    static inline int EnemyCounter = 0;  // enemies killed in the current level
    static inline int TotalEnemies = 0;  // enemies of the current level
};
