#pragma once
#include <filesystem>
#include <string>

namespace app {

// Machines (the bots, scripts, the frame harness) must not play on the player's own save:
// unless a data dir is named they get a fresh one under the temp folder, removed when the run
// ends (an interrupted one too: see Interrupt.h).
class ThrowawayDataDir {
  public:
    ThrowawayDataDir() = default;
    ThrowawayDataDir(const ThrowawayDataDir&) = delete;
    ThrowawayDataDir& operator=(const ThrowawayDataDir&) = delete;
    ~ThrowawayDataDir();

    // False with one line in `error` when there is no temp folder to make it in ($TMPDIR
    // missing or a file, a full disk).
    bool Make(std::string& error);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace app
