/*
 * Feeds short generated clips to a mixer and checks the samples and limiter gain that come back.
 * Each test hands over a whole voice list with Adopt, then pulls interleaved stereo frames with
 * Mix. Playback state carries over from one list to the next by voice id, so the order of Adopt
 * and Mix calls matters. Expected levels include kHeadroom, which applies even to a lone quiet
 * voice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"

using namespace engine;

namespace {

constexpr int kRate = 1000;  // small buffers, same arithmetic

ClipPtr Sine(float amplitude, float seconds, float hz = 50.f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return MakeClip("sine", std::move(s), kRate);
}

std::shared_ptr<const std::vector<VoiceFrame>> List(std::vector<VoiceFrame> voices) {
    return std::make_shared<const std::vector<VoiceFrame>>(std::move(voices));
}

std::vector<float> MixFor(VoiceMixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, TwentyFullScaleSoundsAtOnceNeverClip) {
    VoiceMixer mixer(kRate);
    std::vector<VoiceFrame> voices;
    // A 50 Hz sine at this rate repeats every 20 samples, so all twenty voices peak together at
    // sample 5 and add up to 20 before headroom.
    for (uint64_t id = 1; id <= 20; ++id)
        voices.push_back({id, Sine(1.f, 2.f), 1.f, false, false, 0});
    mixer.Adopt(List(voices));
    const std::vector<float> out = MixFor(mixer, kRate);
    float loudest = 0.f;
    for (float x : out) loudest = std::max(loudest, std::fabs(x));
    EXPECT_LE(loudest, VoiceMixer::kCeiling + 1e-6f);
    EXPECT_GT(loudest, 0.9f);  // ducked, not silenced
}

TEST(VoiceMixer, AQuietSoundPassesUnchangedAndTheGainRecoversAfterAPileUp) {
    VoiceMixer mixer(kRate);
    const ClipPtr quiet = Sine(0.5f, 3.f);
    mixer.Adopt(List({{1, quiet, 1.f, false, false, 0}}));
    std::vector<float> out = MixFor(mixer, 100);
    for (int f = 0; f < 100; ++f)
        ASSERT_FLOAT_EQ(out[2 * f], quiet->Samples()[f] * VoiceMixer::kHeadroom) << f;
    EXPECT_FLOAT_EQ(out[1], out[0]);  // both channels

    std::vector<VoiceFrame> pileUp = {{1, quiet, 1.f, false, false, 0}};
    // These clips last 200 frames, exactly the next mix. The quiet voice has played 100 frames,
    // five whole periods, so it is in phase with them and the raw peak is 9.5.
    for (uint64_t id = 2; id <= 10; ++id)
        pileUp.push_back({id, Sine(1.f, 0.2f), 1.f, false, false, 0});
    mixer.Adopt(List(pileUp));
    MixFor(mixer, 200);
    EXPECT_LT(mixer.LimiterGain(), 0.5f);

    mixer.Adopt(List({{1, quiet, 1.f, false, false, 0}}));
    MixFor(mixer, static_cast<int>(kRate * VoiceMixer::kReleaseSeconds * 8));
    EXPECT_GT(mixer.LimiterGain(), 0.99f);
}

TEST(VoiceMixer, AVoiceKeepsItsCursorAcrossListsAndANewOneStartsAtItsPlayhead) {
    VoiceMixer mixer(kRate);
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 2000.f;
    const ClipPtr clip = MakeClip("ramp", ramp, kRate);
    mixer.Adopt(List({{7, clip, 1.f, false, false, 0.0}}));
    MixFor(mixer, 100);
    // The main thread's playhead lags; the device's own cursor wins for a known voice.
    mixer.Adopt(List({{7, clip, 1.f, false, false, 0.01}, {8, clip, 1.f, false, false, 0.5}}));
    // Voice 7 gives ramp[100] = 0.05, not the ramp[10] its listed 0.01 s would select. Voice 8 is
    // new and starts at 0.5 s, ramp[500] = 0.25, so the sum is 0.3 before headroom.
    const std::vector<float> out = MixFor(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], (ramp[100] + ramp[500]) * VoiceMixer::kHeadroom);
}

}  // namespace
