/*
 * Checks that JSON scores parse, render to samples and can be had as clips. The render tests take
 * one path: a file or a literal becomes a Score, RenderScore turns it into samples at 8000 a
 * second, and those samples are measured for length, peak and silence. The others feed broken
 * scores to the parser and compare the error text, or ask SoundBank for a clip by name. The first
 * test reads the real content folder, so its result depends on the music kept there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/Score.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/ContentDirectory.h"

using namespace engine;

namespace {

TEST(Score, EveryMusicFileRendersASeamlessLoopOfItsLength) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(ContentDirectory() / "data" / "music")) {
        SCOPED_TRACE(entry.path().string());
        Score score;
        std::string error;
        ASSERT_TRUE(LoadScore(entry.path(), score, error)) << error;
        const Synth synth(8000);
        const Synth::Signal sig = RenderScore(synth, score);
        EXPECT_EQ(sig.size(), synth.SamplesFor(score.Seconds()));
        float peak = 0.f;
        for (float x : sig) peak = std::max(peak, std::fabs(x));
        // The loudest sample has to land on the score's own peak, so a render left too quiet or
        // too loud fails.
        EXPECT_NEAR(peak, score.peak, 1e-4f);
        ++files;
    }
    // An empty folder would skip the loop and pass, so the number of files is checked too.
    EXPECT_GE(files, 4);  // menu, level, world, boss
}

// At tempo 60 a beat is one second, so the loop is 4 s and the note runs from 3 s to 5 s. Its last
// second must wrap round to 0–1 s, where head looks for it, and must have died away by 1.5 s.
TEST(Score, ANoteRingingPastTheEndSoundsAtTheStart) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(R"({"tempo": 60, "beats": 4,
        "tracks": [{"instrument": "pad", "notes": [[3, 69, 2]]}]})",
                           "t.json", score, error))
        << error;
    const Synth synth(8000);
    const Synth::Signal sig = RenderScore(synth, score);
    float head = 0.f, middle = 0.f;
    for (size_t i = 0; i < 4000; ++i) head = std::max(head, std::fabs(sig[i]));  // 0–0.5 s
    for (size_t i = 12000; i < 20000; ++i)
        middle = std::max(middle, std::fabs(sig[i]));  // 1.5–2.5 s
    EXPECT_GT(head, 0.05f);
    EXPECT_EQ(middle, 0.f);
}

TEST(Score, BadScoresNameTheFileTheTrackAndTheField) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"[1,2]", "t.json: file"},
        {R"({"beats": 4, "tracks": []})", "t.json: tempo"},
        {R"({"tempo": 1e308, "beats": 4, "tracks": []})", "t.json: tempo"},
        {R"({"tempo": 90, "beats": 0, "tracks": []})", "t.json: beats"},
        {R"({"tempo": 90, "beats": 4, "tracks": []})", "t.json: tracks"},
        {R"({"tempo": 90, "beats": 4, "tracks": [{"instrument": "kazoo", "notes": []}]})",
         "t.json: track 0 instrument"},
        {R"({"tempo": 90, "beats": 4, "tracks": [{"instrument": "hat", "gain": 2, "notes": []}]})",
         "t.json: track 0 gain"},
        {R"({"tempo": 90, "beats": 4, "tracks": [{"instrument": "hat", "notes": [[4]]}]})",
         "t.json: track 0 note 0"},
        {R"({"tempo": 90, "beats": 4, "tracks": [{"instrument": "bass", "notes": [[1, 200]]}]})",
         "t.json: track 0 note 0 pitch"},
        {R"({"tempo": 90, "beats": 4, "tracks": [{"instrument": "bass", "notes": [[1, 40, -1]]}]})",
         "t.json: track 0 note 0 length"},
    };
    for (const auto& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(ParseScore(c.text, "t.json", score, error)) << c.text;
        // Searching backwards from position 0 can match only a prefix, so the message must begin
        // with the file and the field.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " → " << error;
    }
}

TEST(Score, TheSoundBankPlaysScoresByNameAndLooksNowhereElse) {
    const ClipPtr music = SoundBank::Get("music_level");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->Length(), 4.f);
    std::string error;
    EXPECT_EQ(SoundBank::Get("../music/music_level", &error), nullptr);
    EXPECT_FALSE(SoundBank::Has("../music/music_level"));
}

}  // namespace
