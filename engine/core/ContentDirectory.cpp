#include "engine/core/ContentDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ContentDirectory() {
    if (const char* env = std::getenv("RONIN_CONTENT_DIR"); env && *env) return env;
    return RONIN_DEFAULT_CONTENT_DIR;
}

}  // namespace engine
