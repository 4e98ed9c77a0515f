/*
 * Tests the Synth that computes sounds as sample vectors, and the SoundBank that hands out
 * finished clips by name. Synth results are measured rather than compared with stored waves: zero
 * crossings stand for pitch, RMS for loudness and the step between neighbouring samples for
 * brightness. The bank's presets are then checked for length, level and quiet ends, and its lookup
 * for sharing, errors and added clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

// Counts sign changes within from..to, with to left out and zero taken as positive. A plain tone
// crosses twice a period, so 440 Hz gives about 880 a second.
int ZeroCrossings(const Synth::Signal& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.f) != (s[i] < 0.f)) ++n;
    return n;
}

float Rms(const std::vector<float>& s) {
    // Summed in double, so that many small squares aren't lost to rounding. An empty signal gives
    // 0 instead of a division by zero.
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Mean step between neighbouring samples: large for bright sounds, small for dark ones.
float Roughness(const Synth::Signal& s) {
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
    return static_cast<float>(sum / s.size());
}

TEST(Synth, TonesHaveTheirFrequencyAndSweep) {
    const Synth synth;
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        SCOPED_TRACE(static_cast<int>(wave));
        Synth::Signal s = synth.Tone(wave, 1.f, 440.f);
        ASSERT_EQ(s.size(), 44100u);
        // The slack of 4 allows for crossings gained or lost at the ends of the signal.
        EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 880, 4);
    }
    // 200 Hz → 800 Hz, exponential: the last tenth averages 747 Hz, the first 214 Hz.
    Synth::Signal sweep = synth.Tone(Wave::Sine, 1.f, 200.f, 800.f);
    const int early = ZeroCrossings(sweep, 0, 4410);
    const int late = ZeroCrossings(sweep, 39690, 44100);
    // Each window is 0.1 s long, so about 149 crossings against 43, a ratio near 3.5. A linear
    // sweep would give about 3.3 and still fit the tolerance.
    EXPECT_NEAR(static_cast<float>(late) / early, 3.5f, 0.3f);
}

TEST(Synth, EnvelopeShapesAttackDecaySustainRelease) {
    // At 1000 Hz an index is a time in milliseconds. The attack runs to 100, the decay to 300, the
    // sustain level of 0.5 holds to 800, and the release takes the last 200.
    const Synth synth(1000);
    Synth::Signal s(1000, 1.f);  // one second
    synth.Shape(s, {0.1f, 0.2f, 0.5f, 0.2f});
    EXPECT_NEAR(s[0], 0.f, 1e-6);
    EXPECT_NEAR(s[50], 0.5f, 0.01f);    // half-way up
    EXPECT_NEAR(s[100], 1.f, 0.01f);    // top
    EXPECT_NEAR(s[200], 0.75f, 0.01f);  // half-way down to sustain
    EXPECT_NEAR(s[500], 0.5f, 0.01f);   // sustain
    EXPECT_NEAR(s[900], 0.25f, 0.01f);  // half-way through the release
    EXPECT_NEAR(s[999], 0.f, 0.01f);
}

TEST(Synth, NoiseIsSeededAndFilteringDarkensIt) {
    const Synth synth;
    EXPECT_EQ(synth.Noise(0.1f, 1.f, 7), synth.Noise(0.1f, 1.f, 7));
    EXPECT_NE(synth.Noise(0.1f, 1.f, 7), synth.Noise(0.1f, 1.f, 8));
    Synth::Signal white = synth.Noise(0.5f, 0.8f, 3);
    Synth::Signal dark = synth.FilteredNoise(0.5f, 300.f, 300.f, 0.8f, 3);
    EXPECT_LT(Roughness(dark), Roughness(white) / 10.f);
    // HighPass changes its argument in place, so it works on a copy and white stays as the
    // reference.
    Synth::Signal low = white;
    synth.HighPass(low, 8000.f);
    EXPECT_LT(Rms(low), Rms(white));
}

TEST(Synth, MixingAndConcatenation) {
    const Synth synth;
    Synth::Signal a(100, 0.25f), b(300, 0.5f);
    Synth::Signal sum = Synth::Mix(a, b, 0.5f);
    ASSERT_EQ(sum.size(), 300u);
    // The factor applies to the second signal: 0.25 + 0.5 * 0.5 = 0.5. Past the end of a only b's
    // half is left, 0.25.
    EXPECT_FLOAT_EQ(sum[0], 0.5f);
    EXPECT_FLOAT_EQ(sum[200], 0.25f);
    EXPECT_EQ(Synth::Concat({a, b, a}).size(), 500u);
    Synth::Signal dst;
    synth.MixAt(dst, a, 1.f);  // one second in
    // The empty target grows to hold offset plus signal, and the gap before it is filled with
    // silence.
    ASSERT_EQ(dst.size(), 44100u + 100u);
    EXPECT_FLOAT_EQ(dst[44099], 0.f);
    EXPECT_FLOAT_EQ(dst[44100], 0.25f);
}

// The table sets lengths for chosen sounds, with equal bounds where the length is fixed. The
// second loop checks the levels of all preset names, including those without a row in the table.
TEST(SoundBank, PresetsAreAudibleUnclippedAndOfTheirLength) {
    struct Expect {
        const char* name;
        float minLength, maxLength;
    };
    const Expect expected[] = {
        {"swish", 0.15f, 0.5f},  {"hit", 0.15f, 0.5f},      {"coin", 0.2f, 0.8f},
        {"click", 0.01f, 0.1f},  {"footstep", 0.05f, 0.3f}, {"cry", 0.5f, 1.5f},
        {"victory", 0.8f, 2.5f}, {"music_menu", 8.f, 8.f},  {"music_level", 8.f, 8.f},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        ClipPtr clip = SoundBank::Get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), e.name);
        EXPECT_GE(clip->Length(), e.minLength - 1e-4f);
        EXPECT_LE(clip->Length(), e.maxLength + 1e-4f);
    }
    for (const std::string& name : SoundBank::PresetNames()) {
        SCOPED_TRACE(name);
        ClipPtr clip = SoundBank::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleRate(), 44100);
        // ASSERT stops at the first bad sample, where EXPECT would report thousands.
        for (float s : clip->Samples()) ASSERT_TRUE(std::isfinite(s));
        EXPECT_LE(clip->Peak(), 1.f);
        EXPECT_GT(clip->Peak(), 0.3f);
        EXPECT_GT(Rms(clip->Samples()), 0.02f);
        // Starts and ends near silence: no click when it starts, ends or loops round.
        EXPECT_LT(std::fabs(clip->Samples().front()), 0.05f);
        EXPECT_LT(std::fabs(clip->Samples().back()), 0.05f);
    }
}

TEST(SoundBank, PresetsAreMadeOnceAndUnknownNamesAreErrors) {
    // Compares pointers, so both calls must return the very same clip, not an equal one.
    EXPECT_EQ(SoundBank::Get("coin"), SoundBank::Get("coin"));
    EXPECT_NE(SoundBank::Get("music_menu")->Samples(), SoundBank::Get("music_level")->Samples());
    std::string error;
    EXPECT_EQ(SoundBank::Get("kazoo", &error), nullptr);
    EXPECT_EQ(error, "SoundBank has no sound kazoo");
    EXPECT_FALSE(SoundBank::Has("kazoo"));

    // The clip stays registered after this, so the checks for an unknown name have to come first.
    SoundBank::Register(MakeClip("kazoo", std::vector<float>(10, 0.1f)));
    EXPECT_TRUE(SoundBank::Has("kazoo"));
    EXPECT_EQ(SoundBank::Get("kazoo")->SampleCount(), 10u);
}

}  // namespace
