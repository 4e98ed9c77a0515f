/*
 * Finds the content folder, letting the environment override the path compiled in.
 */
#include "content/scenes/ContentDir.h"

#include <cstdlib>

namespace content {

std::filesystem::path ContentDir() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("RONIN_CONTENT_DIR"); env && *env) return env;
    return RONIN_CONTENT_DIR_DEFAULT;
}

}  // namespace content
