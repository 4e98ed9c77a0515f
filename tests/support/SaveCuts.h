#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace testing_support {

using SavedInts = std::map<std::string, int>;

// The ints the file holds under `keys`, read straight from it (absent keys left out).
SavedInts ReadSaved(const std::filesystem::path& file, const std::vector<std::string>& keys);

// Cuts `change` at each of the file writes it makes. Every run gets a fresh save file in `dir`
// as the runtime's store; `setUp` seeds it and readies the screen, then `change` runs, once
// whole and then once for every write it made, the disk failing from that write on (what a
// kill there leaves on disk). Returns what the file held of `keys` after each run, the whole
// run first. The runtime is left on an in-memory store.
std::vector<SavedInts> SavesCutAtEachWrite(engine::Runtime& runtime,
                                           const std::filesystem::path& dir,
                                           const std::vector<std::string>& keys,
                                           const std::function<void()>& setUp,
                                           const std::function<void()>& change);

}  // namespace testing_support
