// Music scores (instruments, tracks, notes) from arbitrary text.
#include <string>

#include "engine/audio/Score.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Score score;
    std::string error;
    engine::ParseScore(fuzz::Text(data, size), "fuzz.json", score, error);
    return 0;
}
