#pragma once
#include <filesystem>

namespace engine {

// Where the game's content (data tables, scene data) lives: $RONIN_CONTENT_DIR, else the
// content/ folder of the source tree this was built from.
std::filesystem::path ContentDirectory();

}  // namespace engine
