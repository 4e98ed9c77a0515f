#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Boot.h"
#include "app/Options.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempDir.h"

// The game as `ronin --headless` starts it (app::Boot, then the run-long objects), on a data
// directory of its own.
struct HeadlessGame {
    testing_support::TempDir data;  // outlives the runtime
    engine::Runtime runtime;

    HeadlessGame() {
        engine::SetLogEcho(false);
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        std::string error;
        if (!app::Boot(runtime, options, error)) {
            std::fprintf(stderr, "cannot set up the game: %s\n", error.c_str());
            std::exit(1);
        }
        // The benchmarks load their scenes over and over: the run-long objects once, first.
        content::EnsurePersistentAdObjects(runtime);
    }
};
