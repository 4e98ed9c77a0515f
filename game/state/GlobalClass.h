#pragma once
#include <string>

// Names of the persisted values and the two level counters. They are plain fields (not
// constants) because the rest of the game treats them as such.
class GlobalClass {
  public:
    static inline std::string TotalCash = "TotalCoin";
    static inline std::string LevelNo = "LevelNo";
    static inline std::string LevelOpen = "LevelOpen";
    static inline std::string SelectedCar = "SelectedCar";
    static inline int EnemyCounter = 0;  // enemies killed in the current level
    static inline int TotalEnemies = 0;  // enemies of the current level
    static inline std::string PickedItem;
    static inline std::string SelectedTank = "SelectedTank";
    static inline std::string Mode = "Mode";
    static inline std::string Tutorial = "tutorial";
    static inline std::string GP_Tutorial = "GP_Tutorial";
    static inline std::string DamageNumbers = "DamageNumbers";  // 0 hides the hit numbers
    static inline std::string UnLockedLevel = "unLockedLevel";  // read once, used by nothing
};
