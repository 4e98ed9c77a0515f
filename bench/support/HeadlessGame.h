#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Options.h"
#include "app/Setup.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempDir.h"

// The game as `ronin --headless` sets it up (store, analytics, deterministic ad network, the
// build list, the run-long ad objects), on a data directory of its own.
struct HeadlessGame {
    testing_support::TempDir data;  // outlives the runtime
    engine::Runtime runtime;

    HeadlessGame() {
        engine::SetLogEcho(false);
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        std::string error;
        if (!app::SetUpRuntime(runtime, options, error)) {
            std::fprintf(stderr, "cannot set up the game: %s\n", error.c_str());
            std::exit(1);
        }
        content::RegisterScenes(runtime);
        content::EnsurePersistentAdObjects(runtime);
    }
};
