/*
 * Picks the folder to load content from by trying candidates in order of preference: environment
 * variable, places relative to the executable, then the built-in default.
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
    // The last candidate is returned unchecked, so the result may not exist.
    return candidates.empty() ? std::filesystem::path() : candidates.back();
}

std::filesystem::path ContentDirectory() {
    std::vector<std::filesystem::path> candidates;
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("RONIN_CONTENT_DIR"); env && *env)
        candidates.emplace_back(env);
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app these are /opt/game/bin/content and /opt/game/share/ronin/content.
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "share" / "ronin" / "content");
    }
    // Must stay last, since it doubles as the fallback.
    candidates.emplace_back(RONIN_DEFAULT_CONTENT_DIR);
    return FirstContentDirectory(candidates);
}

}  // namespace engine
