#pragma once
#include <ostream>
#include <string>

#include "engine/core/Runtime.h"

namespace app {

// One stage of the second path as the bot saw it when the stage ended.
struct StageLine {
    std::string stage;
    float time = 0.f;  // game seconds since the menu
    int health = -1, coins = 0, stones = 0, keys = 0, bloodPotions = 0, powerPotions = 0;
};

// "stage: t 12.3 s, health 100, coins 40, stones 10, keys 1, potions 2 health, 0 power", or
// "stage: t 2.0 s, no hero on screen" where there is none (health < 0)
std::string FormatStage(const StageLine& line);

struct SecondPathResult {
    bool won = false;     // the boss died and play-again led back to the menu
    std::string endedAt;  // the last stage reached
    int lowestHealth = 100;
};

// `ronin --autoplay --second-path [--clumsy]`: from the menu's begin button through the
// world (pickups, doors, the salesman's shop, the spawned enemies) into the arena, where it
// wakes and fights the boss, then presses play again. A line per stage on `out`; the run
// exits 0 when won, 1 when lost, 2 when an error was logged on the way.
SecondPathResult PlaySecondPath(engine::Runtime& runtime, bool clumsy, std::ostream& out);
int RunSecondPath(engine::Runtime& runtime, bool clumsy, std::ostream& out);

}  // namespace app
