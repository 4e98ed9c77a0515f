/*
 * Builds WAV files byte by byte in memory, writes them to a temporary directory and checks what
 * LoadWav makes of them. A WavSpec goes through Wav, which encodes every sample with Encode and
 * wraps the bytes in RIFF chunks. The fixture's Write puts the result on disk, because LoadWav
 * takes a path. One test compares the decoded clip with expected mono samples, the other damages a
 * good file in known places and compares the whole error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/LoadWav.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, since WAV numbers are little-endian: 44100 is 0xAC44 and goes out as 44 AC. Bits
// above the low 16 are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
// The low half goes first, which together with Put16 gives full little-endian order.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a tag must have at least four; hence the
// trailing space in "fmt ".
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// Encodes interleaved samples (-1..1) the way a sound editor writes them.
Bytes Encode(uint16_t format, uint16_t bits, float s) {
    // Stays empty for an integer width other than 8, 16 or 24, so such a spec would give a data
    // chunk of size 0.
    Bytes out;
    if (format == 3) {
        uint32_t raw;
        // Copies the float's bit pattern; a cast to an integer would convert the value instead.
        std::memcpy(&raw, &s, 4);
        Put32(out, raw);
    } else if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives lround(63.5) + 128 = 192,
        // and -0.5 gives 64.
        out.push_back(static_cast<uint8_t>(std::lround(s * 127.f) + 128));
    } else if (bits == 16) {
        // Goes through int16_t so that negative values become two's complement: -0.5 rounds to
        // -16384, stored as 0xC000.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.f))));
    } else if (bits == 24) {
        const int32_t v = static_cast<int32_t>(std::lround(s * 8388607.f));
        out.push_back(v & 0xff);
        out.push_back((v >> 8) & 0xff);
        out.push_back((v >> 16) & 0xff);
    }
    return out;
}

// The tests fill this by position, so the order of the fields matters. Samples are interleaved:
// for stereo, left and right alternate.
struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint16_t bits = 16;
    uint32_t rate = 44100;
    std::vector<float> interleaved;
    bool listChunkFirst = false;  // an odd-sized chunk before fmt, as editors add
};

Bytes Wav(const WavSpec& w) {
    Bytes data;
    for (float s : w.interleaved) {
        Bytes e = Encode(w.format, w.bits, s);
        data.insert(data.end(), e.begin(), e.end());
    }
    // Everything after the RIFF size field is gathered here first, because that field needs the
    // finished length.
    Bytes body;
    PutTag(body, "WAVE");
    if (w.listChunkFirst) {
        PutTag(body, "LIST");
        // The size says 3 although 4 bytes follow, as RIFF leaves the pad byte out of the count. A
        // reader that skips only 3 bytes misses the "fmt " tag.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // 3 bytes + pad
    }
    PutTag(body, "fmt ");
    Put32(body, 16);
    Put16(body, w.format);
    Put16(body, w.channels);
    Put32(body, w.rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    Put32(body, w.rate * w.channels * w.bits / 8);
    Put16(body, w.channels * w.bits / 8);
    Put16(body, w.bits);
    PutTag(body, "data");
    Put32(body, static_cast<uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Googletest builds a new fixture for each test, so each one starts with the directory created and
// ends with it deleted. The process id in the name keeps test processes running side by side
// apart.
class WavFiles : public testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("ronin-wav-" + std::to_string(getpid()));
    WavFiles() { fs::create_directories(dir); }
    ~WavFiles() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the path is returned.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return p.string();
    }
};

TEST_F(WavFiles, ReadsEachSampleFormatAndMixesStereoDown) {
    struct Case {
        const char* what;
        WavSpec spec;
        std::vector<float> expected;
        float tolerance;
    };
    // Tolerances follow the sample width, 8-bit being the coarsest. Stereo expects the mean of
    // each pair: (0.5 + 0.25) / 2 = 0.375, so four interleaved values become two samples.
    const Case cases[] = {
        {"16-bit mono", {1, 1, 16, 44100, {0.f, 0.5f, -0.5f, 1.f}}, {0.f, 0.5f, -0.5f, 1.f}, 1e-4f},
        {"8-bit mono", {1, 1, 8, 22050, {0.f, 0.5f, -0.5f}}, {0.f, 0.5f, -0.5f}, 0.01f},
        {"24-bit mono", {1, 1, 24, 48000, {0.25f, -0.75f}}, {0.25f, -0.75f}, 1e-6f},
        {"float stereo", {3, 2, 32, 44100, {0.5f, 0.25f, -1.f, 0.f}}, {0.375f, -0.5f}, 1e-6f},
        {"16-bit stereo, extra chunk",
         {1, 2, 16, 44100, {0.5f, -0.5f, 0.2f, 0.4f}, true},
         {0.f, 0.3f},
         1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ClipPtr clip = LoadWav(Write("sound.wav", Wav(c.spec)), error);
        ASSERT_NE(clip, nullptr) << error;
        // The clip is named after the file, without directory or extension.
        EXPECT_EQ(clip->Name(), "sound");
        EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.spec.rate));
        ASSERT_EQ(clip->SampleCount(), c.expected.size());
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.expected.size()) / c.spec.rate);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->Samples()[i], c.expected[i], c.tolerance) << i;
    }
}

TEST_F(WavFiles, UnusableFilesGiveAnErrorNamingFileAndReason) {
    const Bytes good = Wav({1, 1, 16, 44100, {0.1f, 0.2f, 0.3f}});
    // The data chunk still claims 6 bytes, but only 4 follow.
    Bytes truncated(good.begin(), good.end() - 2);
    // 12 bytes of RIFF header plus 24 of fmt chunk make 36, so the file ends just before the
    // "data" tag.
    Bytes noData(good.begin(), good.begin() + 36);  // header and fmt only
    Bytes adpcm = good;
    // The fmt contents start at byte 20 with the format tag, and bits per sample sit 14 bytes
    // further on, at 34. Both values are small, so changing the low byte is enough.
    adpcm[20] = 2;  // format tag
    Bytes twelveBit = good;
    twelveBit[34] = 12;

    struct Case {
        const char* file;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE file"},
        {"empty.wav", {}, "not a RIFF/WAVE file"},
        {"truncated.wav", truncated, "data chunk is truncated"},
        {"nodata.wav", noData, "no data chunk"},
        {"adpcm.wav", adpcm, "unsupported sample format (format 2, 16 bits)"},
        {"twelve.wav", twelveBit, "unsupported sample format (format 1, 12 bits)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Write(c.file, c.bytes);
        std::string error;
        EXPECT_EQ(LoadWav(path, error), nullptr);
        EXPECT_EQ(error, path + ": " + c.reason);
    }

    // The directory exists but this file was never written, so the reason comes from the operating
    // system's error text.
    std::string error;
    const std::string missing = (dir / "missing.wav").string();
    EXPECT_EQ(LoadWav(missing, error), nullptr);
    EXPECT_EQ(error, missing + ": cannot open (No such file or directory)");
}

}  // namespace
