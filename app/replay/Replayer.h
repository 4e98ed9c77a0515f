#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "app/replay/ReplayFile.h"
#include "engine/core/Runtime.h"

namespace replay {

// Why this build cannot replay `replay` (another executable, other content), or empty.
std::string Refusal(const Header& header, uint64_t build, uint64_t content);

// Puts the recording's start in place in a runtime that is set up (services, build list) on a
// store that is not the player's: the store's contents, the seed, the screen; a window's
// recording gets its rigs posed as the window posed them.
void PrepareStart(engine::Runtime& runtime, const Header& header);

// Plays the recording's inputs into `runtime` (prepared) step by step and checks the state
// every second against the recorded one. `startScene` starts a scene as the recording's run
// did. `pace`, when given, runs after every step (a window draws and waits there); it returns
// false to stop. 0 when every check agreed, 1 at the first that did not (the second and what
// differs on `out`).
int Play(engine::Runtime& runtime, const Replay& replay,
         const std::function<void(engine::Runtime&, const std::string&)>& startScene,
         std::ostream& out, const std::function<bool()>& pace = {});

}  // namespace replay
