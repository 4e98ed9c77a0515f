#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "engine/core/Runtime.h"

namespace driver {
class Driver;
}

namespace app {

// Every mode's exit status.
inline constexpr int kExitOk = 0;     // everything played was won, every expectation held
inline constexpr int kExitLost = 1;   // a level was lost, an expectation failed
inline constexpr int kExitError = 2;  // any error: content, store, option, script

// The one start of the game, the same for the window, every headless mode, the bots, the
// tests and the benchmarks. Set-up first: the content folder checked; the settings store (in
// `options.dataDir`, else its usual place), analytics writing beside it, the ad network from
// adnet.json (on a fixed clock headless, `options.ads` on top) and the ad unit ids of ads.json
// installed. Then the scene build list. False with one line in `error` (file: field: problem)
// when the run cannot start.
bool Boot(engine::Runtime& runtime, const Options& options, std::string& error);

// The rest of the start: loads `scene` now (empty: the first of the build) with the run-long
// objects. The first scene makes them itself; a later one gets them as it would have made them.
// False (and logged) when the build has no such scene.
bool StartScene(engine::Runtime& runtime, std::string_view scene = {});

// Why a headless run must stop now, or empty: the active scene's content did not load (its
// first error line), or a signal asked the run to end.
std::string StopReason(const engine::Runtime& runtime);

// A script's `start` and `scene` start scenes as StartScene does, and it stops at a StopReason
// (exit 2).
void ConnectDriver(driver::Driver& driver);

// The end of every run: what the settings store still could not save is lost, an error (its
// line on `err`) whatever `status` the run had.
int Finish(engine::Runtime& runtime, int status, std::ostream& err);

}  // namespace app
