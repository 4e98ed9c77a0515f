// WAV files of any shape: chunk sizes, formats, channel counts, truncation.
#include <string>

#include "engine/audio/LoadWav.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::ScratchDir() / "clip.wav";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    std::string error;
    engine::LoadWav(file.string(), error);
    return 0;
}
