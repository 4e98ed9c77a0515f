/*
 * Finds the folder holding the game's content and explains a failure in words. A non-empty
 * RONIN_CONTENT_DIR overrides the search; otherwise places near the executable are tried in order,
 * then the built-in default. ContentDirectory returns a path even when nothing suitable exists, so
 * CheckContentDirectory is what tells whether it can be used.
 */
#include "engine/core/ContentDirectory.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path FirstContentDirectory(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& dir : candidates) {
        std::error_code ec;
        // A folder of that name alone is not enough: a build tree has its own "content" folders.
        if (!dir.empty() && std::filesystem::is_directory(dir / "data", ec)) return dir;
    }
    // With no match the last candidate is returned although it has no data folder; only an empty
    // list gives an empty path.
    return candidates.empty() ? std::filesystem::path() : candidates.back();
}

namespace {
const char* NamedContentDirectory() {
    // A variable set to empty text counts as unset.
    const char* env = std::getenv("RONIN_CONTENT_DIR");
    return env && *env ? env : nullptr;
}

std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/x/bin/app this gives /opt/x/bin/content, /opt/x/share/ronin/content and
        // /opt/x/share/games/ronin. If the link cannot be read, all three are skipped.
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "share" / "ronin" / "content");
        candidates.push_back(exe.parent_path().parent_path() / "share" / "games" / "ronin");
    }
    // A package is built without it: it must find its own content, not its builder's.
    if (*RONIN_DEFAULT_CONTENT_DIR) candidates.emplace_back(RONIN_DEFAULT_CONTENT_DIR);
    return candidates;
}
}  // namespace

std::string MissingContent(const std::vector<std::filesystem::path>& candidates) {
    std::error_code ec;
    std::string places;
    for (const auto& dir : candidates) {
        // An empty result means content was found, which CheckContentDirectory relies on.
        if (!dir.empty() && std::filesystem::is_directory(dir / "data", ec)) return {};
        places += (places.empty() ? "" : ", ") + dir.string();
    }
    return "no game content found: looked in " + places +
           "; set RONIN_CONTENT_DIR to the folder holding data/";
}

bool CheckContentDirectory(std::string& error) {
    const char* named = NamedContentDirectory();
    if (!named) {
        error = MissingContent(Candidates());
        return error.empty();
    }
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(named) / "data", ec)) return true;
    // Tested from the outside in, so the message names the first thing that is wrong.
    const char* what = !std::filesystem::exists(named, ec)         ? "does not exist"
                       : !std::filesystem::is_directory(named, ec) ? "is not a folder"
                                                                   : "has no data/ folder";
    error = std::string("RONIN_CONTENT_DIR: ") + named + " " + what +
            ": name the game's content folder (the one holding data/), or unset it";
    return false;
}

std::filesystem::path ContentDirectory() {
    // A named folder is returned unchecked, with no fallback to the candidates.
    if (const char* named = NamedContentDirectory()) return named;
    return FirstContentDirectory(Candidates());
}

}  // namespace engine
