#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's named sounds: synthesised presets and music scores (content/data/music/NAME.json),
// made on first request and kept, plus clips registered by name (loaded files). Process-wide
// and thread-safe, since scene builders may run off the main thread.
class SoundBank {
  public:
    // The clip of that name, or null. An unknown name fills `error` when given, otherwise
    // it is logged (the log belongs to the main thread: builders off it pass `error`).
    static ClipPtr Get(std::string_view name, std::string* error = nullptr);
    // The same, with scores read from `musicDir` (a scene builder's own content): a score is
    // kept by its file, so a score elsewhere under the same name is a sound of its own.
    static ClipPtr Get(std::string_view name, const std::filesystem::path& musicDir,
                       std::string* error);
    static bool Has(std::string_view name);
    // Adds or replaces a clip under its own name.
    static void Register(ClipPtr clip);
    // Names of the synthesised presets, in a fixed order.
    static const std::vector<std::string>& PresetNames();
};

}  // namespace engine
