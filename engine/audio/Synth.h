#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle };

// Attack 0→1, decay 1→sustain, hold, then release to 0 over the last `release` seconds.
// `curve` > 1 bends the whole envelope towards a percussive, exponential-like fall.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
    float curve = 1.f;
};

struct ToneSpec {
    Wave wave = Wave::Sine;
    float seconds = 0.5f;
    float frequency = 440.f;
    float endFrequency = 0.f;  // sweep target (exponential glide); 0 keeps the frequency
    float amplitude = 1.f;
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f;  // fraction of the frequency
};

// Makes sounds in code: oscillators, noise, filters, envelopes and mixing on plain sample
// buffers, turned into clips at the end. Deterministic: noise comes from a seeded generator.
class Synth {
  public:
    using Signal = std::vector<float>;

    explicit Synth(int sampleRate = AudioClip::kDefaultRate) : rate_(sampleRate) {}
    int Rate() const { return rate_; }
    size_t SamplesFor(float seconds) const;

    // --- sources ---
    Signal Silence(float seconds) const;
    Signal Tone(const ToneSpec& spec) const;
    Signal Tone(Wave wave, float seconds, float frequency, float endFrequency = 0.f,
                float amplitude = 1.f) const;
    Signal Noise(float seconds, float amplitude = 1.f, uint32_t seed = 1) const;
    // White noise through a two-pole low pass whose cutoff glides from start to end.
    Signal FilteredNoise(float seconds, float cutoffStart, float cutoffEnd, float amplitude = 1.f,
                         uint32_t seed = 1) const;

    // --- processing ---
    void LowPass(Signal& s, float cutoffHz) const;
    void HighPass(Signal& s, float cutoffHz) const;
    void Shape(Signal& s, const Envelope& env) const;
    static void Gain(Signal& s, float gain);
    // Scales so the largest absolute sample equals `peak` (silence stays silence).
    static void Normalize(Signal& s, float peak);
    // Adds `src` into `dst` starting at `atSeconds`, growing `dst` as needed.
    void MixAt(Signal& dst, const Signal& src, float atSeconds, float gain = 1.f) const;
    static Signal Mix(const Signal& a, const Signal& b, float gainB = 1.f);
    static Signal Concat(const std::vector<Signal>& parts);

    ClipPtr Make(std::string name, Signal s) const;

    static float MidiToHz(float note);

  private:
    int rate_;
};

}  // namespace engine
