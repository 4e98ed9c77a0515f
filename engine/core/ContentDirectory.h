#pragma once
#include <filesystem>
#include <vector>

namespace engine {

// Where the game's content (data tables, music) lives, the first of these that holds a data/
// folder:
//  1. $RONIN_CONTENT_DIR;
//  2. content/ beside the executable (a build tree links it there);
//  3. ../share/ronin/content from the executable's folder (an installed game);
//  4. the content/ folder of the source tree this was built from.
// When none exists the last is returned, so the error names a real place to look.
std::filesystem::path ContentDirectory();

// The same rule on given places, for tests: the first candidate holding a data/ folder, else
// the last one.
std::filesystem::path FirstContentDirectory(const std::vector<std::filesystem::path>& candidates);

}  // namespace engine
