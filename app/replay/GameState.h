#pragma once
#include <string>

#include "app/replay/ReplayFile.h"
#include "engine/core/Runtime.h"

namespace replay {

// The game's state as a recording checks it: the active scene (its name and what is placed at
// its roots), the hero, every enemy and the boss (placement and published fields) and the whole
// store.
StateHash HashState(engine::Runtime& runtime);

// The parts that differ ("hero, store"), empty when none does.
std::string Differences(const StateHash& recorded, const StateHash& replayed);

}  // namespace replay
