/*
 * Generates and processes mono sample buffers with plain arithmetic. Tones come from a phase
 * accumulator and noise from a seeded generator; filters, envelopes and mixing then work on whole
 * buffers, and Make wraps the result as a clip at the synth's rate. No state is carried between
 * calls, so the same inputs give the same samples. Values are not limited to the range -1 to 1
 * along the way, which leaves the final level to Normalize.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: cheap, seedable, good enough for audio noise.
struct Noise32 {
    // Must never be zero: xorshift maps zero to itself, which would hold the output at -1. The
    // constructor swaps a zero seed for a fixed constant.
    uint32_t state;
    explicit Noise32(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// One cycle of a sine, read with linear interpolation: within 3e-7 of std::sin and several
// times faster, which matters for seconds-long music notes.
constexpr int kSineSize = 4096;
const std::array<float, kSineSize + 1>& SineTable() {
    // One entry more than the cycle needs, so that reading t[i + 1] stays in bounds at i = 4095.
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

float Sine(double phase) {
    // Needs a phase in [0, 1), since the table index is not wrapped. A phase of 0.25 gives x =
    // 1024, the crest of the wave.
    const double x = phase * kSineSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

float Oscillator(Wave wave, double phase) {  // phase in cycles, [0, 1)
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Square:
            return phase < 0.5 ? 1.f : -1.f;
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    }
    return 0.f;
}

// Smoothing factor of a one-pole filter, between 0 and 1; larger values follow the input faster.
// 1000 Hz at a rate of 44100 gives about 0.133. Cutoffs under 1 Hz count as 1.
float OnePoleCoefficient(float cutoffHz, int rate) {
    return 1.f - std::exp(static_cast<float>(-kTwoPi) * std::max(cutoffHz, 1.f) / rate);
}

}  // namespace

size_t Synth::SamplesFor(float seconds) const {
    // Rounds to the nearest sample and turns negative times into 0: 0.5 s at 44100 Hz is 22050
    // samples.
    return static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * rate_)));
}

Synth::Signal Synth::Silence(float seconds) const {
    return Signal(SamplesFor(seconds), 0.f);
}

Synth::Signal Synth::Tone(const ToneSpec& spec) const {
    Signal out(SamplesFor(spec.seconds));
    const double f0 = std::max(spec.frequency, 1.f);
    // An end frequency of zero or less means no glide.
    const double f1 = spec.endFrequency > 0.f ? spec.endFrequency : f0;
    // At least 1, so an empty signal does not divide by zero in the exponent below.
    const double n = static_cast<double>(std::max<size_t>(out.size(), 1));
    // The exponential glide as a running product: the same curve without a pow per sample.
    const double glide = f1 == f0 ? 1.0 : std::pow(f1 / f0, 1.0 / n);
    double glided = f0;
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double f = glided;
        if (spec.vibratoHz > 0.f)
            f *= 1.0 + spec.vibratoDepth * std::sin(kTwoPi * spec.vibratoHz * i / rate_);
        out[i] = spec.amplitude * Oscillator(spec.wave, phase);
        // Adding up the phase, rather than computing it from time, keeps the wave continuous while
        // the frequency moves. Wrapping it below 1 is what Oscillator and its sine table rely on.
        phase += f / rate_;
        phase -= std::floor(phase);
        glided *= glide;
    }
    return out;
}

Synth::Signal Synth::Tone(Wave wave, float seconds, float frequency, float endFrequency,
                          float amplitude) const {
    ToneSpec spec;
    spec.wave = wave;
    spec.seconds = seconds;
    spec.frequency = frequency;
    spec.endFrequency = endFrequency;
    spec.amplitude = amplitude;
    return Tone(spec);
}

Synth::Signal Synth::Noise(float seconds, float amplitude, uint32_t seed) const {
    Signal out(SamplesFor(seconds));
    Noise32 rng(seed);
    for (float& s : out) s = amplitude * rng.Next();
    return out;
}

Synth::Signal Synth::FilteredNoise(float seconds, float cutoffStart, float cutoffEnd,
                                   float amplitude, uint32_t seed) const {
    Signal out = Noise(seconds, 1.f, seed);
    const double n = static_cast<double>(std::max<size_t>(out.size(), 1));
    const double c0 = std::max(cutoffStart, 1.f);
    const double c1 = std::max(cutoffEnd, 1.f);
    // The cutoff glides exponentially; its coefficient is recomputed every few samples, far
    // faster than the ear follows a filter sweep.
    constexpr size_t kControl = 16;
    const double glide = std::pow(c1 / c0, 1.0 / n);
    // The glide over one control block of 16 samples, so the cutoff moves as far as 16 single
    // steps would take it.
    const double step = std::pow(glide, static_cast<double>(kControl));
    double cutoff = c0;
    float a = 0;
    float y1 = 0, y2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i % kControl == 0) {
            a = OnePoleCoefficient(static_cast<float>(cutoff), rate_);
            cutoff *= step;
        }
        // Two one-pole stages in a row share one coefficient, which cuts the highs more steeply
        // than LowPass does.
        y1 += a * (out[i] - y1);
        y2 += a * (y1 - y2);
        out[i] = y2;
    }
    // Filtering drops the level a lot at low cutoffs; bring it back to the asked amplitude.
    Normalize(out, amplitude);
    return out;
}

void Synth::LowPass(Signal& s, float cutoffHz) const {
    const float a = OnePoleCoefficient(cutoffHz, rate_);
    float y = 0;
    for (float& x : s) {
        y += a * (x - y);
        x = y;
    }
}

void Synth::HighPass(Signal& s, float cutoffHz) const {
    const float a = OnePoleCoefficient(cutoffHz, rate_);
    float low = 0;
    for (float& x : s) {
        // Tracks the low part of the signal and subtracts it, leaving what lies above the cutoff.
        low += a * (x - low);
        x -= low;
    }
}

// Scales each sample by an envelope level: a rise to 1, a fall to the sustain level, then a hold.
// With attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2 s is 0.75, and a curve of 2 bends
// that to 0.5625.
void Synth::Shape(Signal& s, const Envelope& env) const {
    const double length = static_cast<double>(s.size()) / rate_;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        double level;
        // A zero attack or decay never enters its branch, so neither division can be by zero.
        if (t < env.attack) {
            level = t / env.attack;
        } else if (t < env.attack + env.decay) {
            level = 1.0 - (1.0 - env.sustain) * (t - env.attack) / env.decay;
        } else {
            level = env.sustain;
        }
        const double untilEnd = length - t;
        // Release counts back from the end of the buffer and multiplies the current level, so it
        // adds no length and fades smoothly even when it overlaps the decay.
        if (env.release > 0.f && untilEnd < env.release) level *= untilEnd / env.release;
        level = std::clamp(level, 0.0, 1.0);
        if (env.curve != 1.f) level = std::pow(level, static_cast<double>(env.curve));
        s[i] *= static_cast<float>(level);
    }
}

void Synth::Gain(Signal& s, float gain) {
    for (float& x : s) x *= gain;
}

void Synth::Normalize(Signal& s, float peak) {
    float current = 0.f;
    for (float x : s) current = std::max(current, std::fabs(x));
    // A silent or empty buffer is left as it is, which avoids dividing by zero.
    if (current > 0.f) Gain(s, peak / current);
}

void Synth::MixAt(Signal& dst, const Signal& src, float atSeconds, float gain) const {
    const size_t offset = SamplesFor(atSeconds);
    // Grows the destination with silence when the source reaches past its end and never shortens
    // it.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

Synth::Signal Synth::Mix(const Signal& a, const Signal& b, float gainB) {
    // The result is as long as the longer input, and the sum may exceed full scale until it is
    // normalised.
    Signal out = a;
    if (out.size() < b.size()) out.resize(b.size(), 0.f);
    for (size_t i = 0; i < b.size(); ++i) out[i] += gainB * b[i];
    return out;
}

Synth::Signal Synth::Concat(const std::vector<Signal>& parts) {
    Signal out;
    for (const Signal& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

ClipPtr Synth::Make(std::string name, Signal s) const {
    return MakeClip(std::move(name), std::move(s), rate_);
}

float Synth::MidiToHz(float note) {
    // Note 69 is 440 Hz and twelve semitones double the frequency, so 81 gives 880 and 60 about
    // 261.6.
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

}  // namespace engine
