#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace replay {

// Who made a recording: a replay is only sound on the executable and the content tables it
// was recorded with.

// A hash of the running executable's bytes; 0 when it cannot be read.
uint64_t BuildId();

// A hash of every file under `dataDir` (names and bytes, in name order).
uint64_t ContentHash(const std::filesystem::path& dataDir);

// A hash as 16 hex digits, for messages.
std::string Hex(uint64_t value);

}  // namespace replay
