/*
 * Picks the path for a new replay after deleting the oldest ones in the directory; making the file
 * is left to the caller.
 */
#include "app/replay/KeptReplays.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace replay {

std::filesystem::path NextKeptReplay(const std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = dir.string() + ": " + ec.message();
        return {};
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".replay")
            kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    // With five kept and kKeptReplays at 3, i runs from 0 to 2 and two files stay, leaving room
    // for the new one.
    for (size_t i = 0; i + (kKeptReplays - 1) < kept.size(); ++i) fs::remove(kept[i], ec);

    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // UTC, so a change to or from summer time cannot sort a newer name before an older one.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[64];
    std::strftime(name, sizeof name, "game-%Y%m%d-%H%M%S", &utc);
    return dir / (std::string(name) + "-" + std::to_string(getpid()) + ".replay");
}

}  // namespace replay
