#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace replay {

// The window keeps the replays of the last few games in the data dir, each bounded in size.
inline constexpr int kKeptReplays = 3;
inline constexpr size_t kKeptReplayBytes = size_t(16) << 20;

// Makes room for a new game's replay in `dir` (created if missing): the oldest go until
// kKeptReplays - 1 are left. Returns the new file's path (named by the time it starts, so
// names sort oldest first), or empty with one line in `error`.
std::filesystem::path NextKeptReplay(const std::filesystem::path& dir, std::string& error);

}  // namespace replay
