// Replay files of any shape: records cut anywhere, checksums, counts and texts that lie.
// Whatever decodes must encode again to bytes that decode to the same.
#include <string>

#include "app/replay/ReplayFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string Encode(const replay::Replay& r) {
    std::string out;
    replay::EncodeHeader(r.header, out);
    for (const replay::Event& e : r.events) replay::EncodeEvent(e, out);
    if (r.ending.present) replay::EncodeEnding(r.ending, out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    replay::Replay first;
    std::string error;
    if (!replay::DecodeReplay(fuzz::Text(data, size), first, error)) return 0;
    const std::string bytes = Encode(first);
    replay::Replay second;
    if (!replay::DecodeReplay(bytes, second, error) || Encode(second) != bytes) __builtin_trap();
    return 0;
}
