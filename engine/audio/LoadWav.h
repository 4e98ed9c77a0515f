#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Reads a WAV file (8-, 16-, 24- or 32-bit PCM, or 32-bit float; any channel count, mixed
// down to mono) into a clip named after the file's stem, at the file's own sample rate.
// An unreadable or malformed file: null, and `error` names the file and why.
ClipPtr LoadWav(const std::string& path, std::string& error);

}  // namespace engine
