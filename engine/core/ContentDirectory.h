#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game's content (data tables, music) lives: $RONIN_CONTENT_DIR when it is set (and
// then only there), else the first of these that holds a data/ folder:
//  1. content/ beside the executable (a build tree links it there);
//  2. ../share/ronin/content from the executable's folder (an installed game);
//  3. ../share/games/ronin from the executable's folder (the Debian package);
//  4. the content/ folder of the source tree this was built from (not in a package build).
// When none exists the last is returned, so the error names a real place to look.
std::filesystem::path ContentDirectory();

// False with one line in `error` when $RONIN_CONTENT_DIR is set but names no content folder
// (missing, a file, no data/ in it), or when it is not set and none of the places above holds
// content (MissingContent): a run checks it first, so a mistyped name is an error rather than
// other content played in its place, and missing content names every place looked at.
bool CheckContentDirectory(std::string& error);

// Empty when one of `candidates` holds a data/ folder; else one line naming each of them.
std::string MissingContent(const std::vector<std::filesystem::path>& candidates);

// The same rule on given places, for tests: the first candidate holding a data/ folder, else
// the last one.
std::filesystem::path FirstContentDirectory(const std::vector<std::filesystem::path>& candidates);

}  // namespace engine
