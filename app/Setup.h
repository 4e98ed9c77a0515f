#pragma once
#include <string>

#include "app/Options.h"
#include "engine/core/Runtime.h"

namespace app {

// Installs what every run needs (settings store, analytics file) and the scene build list.
// False with one line in `error` when the run cannot start (e.g. an unreadable store file).
bool SetUpRuntime(engine::Runtime& runtime, const Options& options, std::string& error);

}  // namespace app
