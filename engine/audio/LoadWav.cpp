/*
 * Reads a whole sound file into memory, walks its chunks to find the format and the sample data,
 * and averages the channels of each frame into one mono sample. LoadWav does the file access and
 * words the error; Parse works on the bytes alone and returns either a clip or a reason. A chunk's
 * size is checked against the bytes that remain before its contents are read, so the order of the
 * tests in Parse matters.
 */
#include "engine/audio/LoadWav.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

// One sample of the given encoding as -1..1.
float Decode(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        float v;
        std::memcpy(&v, p, sizeof v);  // little-endian host, as every target here
        return v;
    }
    // 8-bit PCM is unsigned around 128 while the wider sizes are signed: bytes 0, 128 and 255 give
    // -1, 0 and about 0.992.
    switch (f.bits) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Carries the sign of a 24-bit value into 32 bits: 0xFFFFFF is 16777215, and less
            // 16777216 that is -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.f;
        }
        case 32:
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
    return 0.f;
}

// The reason a file is not usable, or the clip.
struct Result {
    ClipPtr clip;
    std::string reason;
};

Result Parse(const std::vector<uint8_t>& bytes, std::string name) {
    // The size stored in bytes 4 to 7 is not used; the walk below is bounded by the real byte
    // count.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {nullptr, "not a RIFF/WAVE file"};

    std::optional<Format> format;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = U32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return {nullptr, "fmt chunk is too short"};
            Format f{U16(chunk + 8), U16(chunk + 10), U32(chunk + 12), U16(chunk + 22)};
            if (f.tag == kFormatExtensible) {
                if (size < 40) return {nullptr, "extensible fmt chunk is too short"};
                f.tag = U16(chunk + 8 + 24);  // first two bytes of the sub-format id
            }
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (size > available) return {nullptr, "data chunk is truncated"};
            data = chunk + 8;
            dataSize = size;
            // The walk ends at the first data chunk, so the fmt chunk has to come before it or the
            // file is turned down for having none.
            break;
        }
        // A 5-byte chunk moves pos on by 8 + 5 + 1 = 14. An unknown chunk that claims more than
        // the file holds carries pos past the end, which ends the loop.
        pos += 8 + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) return {nullptr, "no fmt chunk"};
    if (!data) return {nullptr, "no data chunk"};

    const Format& f = *format;
    const bool pcm =
        f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    // Lets through just the encodings Decode handles. With the channel test below it also keeps
    // frameSize above zero for the division.
    if (!pcm && !flt)
        return {nullptr, "unsupported sample format (format " + std::to_string(f.tag) + ", " +
                             std::to_string(f.bits) + " bits)"};
    if (f.channels == 0) return {nullptr, "no channels"};
    if (f.rate == 0 || f.rate > 384000)
        return {nullptr, "bad sample rate " + std::to_string(f.rate)};

    const size_t bytesPerSample = f.bits / 8;
    const size_t frameSize = bytesPerSample * f.channels;
    // A partial frame at the end is dropped: 10 bytes of 16-bit stereo make 2 frames and leave 2
    // bytes unread.
    const size_t frames = dataSize / frameSize;
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * frameSize;
        float sum = 0.f;
        for (size_t c = 0; c < f.channels; ++c) sum += Decode(frame + c * bytesPerSample, f);
        samples[i] = sum / f.channels;
    }
    return {MakeClip(std::move(name), std::move(samples), static_cast<int>(f.rate)), {}};
}

}  // namespace

ClipPtr LoadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open (" + std::strerror(errno) + ")";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    Result r = Parse(bytes, std::filesystem::path(path).stem().string());
    // error is written on failure alone, so callers have to test the returned pointer, not the
    // text.
    if (!r.clip) error = path + ": " + r.reason;
    return r.clip;
}

}  // namespace engine
