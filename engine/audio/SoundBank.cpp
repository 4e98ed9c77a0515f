#include "engine/audio/SoundBank.h"

#include <functional>
#include <map>
#include <mutex>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Signal = Synth::Signal;

// Keeps every preset well below full scale so several can sound at once.
constexpr float kPresetPeak = 0.8f;

Signal Finish(const Synth& s, Signal sig, const Envelope& env) {
    s.Shape(sig, env);
    Synth::Normalize(sig, kPresetPeak);
    return sig;
}

Signal Swish(const Synth& s) {
    // Air rushing past a blade: a band of noise sweeping up and back down.
    Signal up = s.FilteredNoise(0.14f, 700.f, 4500.f, 1.f, 11);
    Signal down = s.FilteredNoise(0.14f, 4500.f, 900.f, 1.f, 12);
    Signal sig = Synth::Concat({up, down});
    s.HighPass(sig, 300.f);
    return Finish(s, std::move(sig), {0.06f, 0.12f, 0.3f, 0.08f, 1.5f});
}

Signal Hit(const Synth& s) {
    Signal body = s.Tone(Wave::Sine, 0.3f, 150.f, 45.f);
    s.Shape(body, {0.002f, 0.25f, 0.f, 0.05f, 2.f});
    Signal crack = s.FilteredNoise(0.08f, 3000.f, 600.f, 0.7f, 21);
    s.Shape(crack, {0.001f, 0.07f, 0.f, 0.01f, 2.f});
    return Finish(s, Synth::Mix(body, crack), {0.001f, 0.f, 1.f, 0.02f});
}

Signal Coin(const Synth& s) {
    Signal first = s.Tone(Wave::Triangle, 0.08f, Synth::MidiToHz(83));
    s.Shape(first, {0.002f, 0.07f, 0.6f, 0.01f});
    Signal second = s.Tone(Wave::Triangle, 0.35f, Synth::MidiToHz(88));
    Signal shimmer = s.Tone(Wave::Sine, 0.35f, Synth::MidiToHz(100));
    second = Synth::Mix(second, shimmer, 0.25f);
    s.Shape(second, {0.002f, 0.3f, 0.f, 0.05f, 1.6f});
    return Finish(s, Synth::Concat({first, second}), {0.001f, 0.f, 1.f, 0.01f});
}

Signal Click(const Synth& s) {
    Signal tick = s.Tone(Wave::Sine, 0.035f, 1800.f, 900.f);
    Signal grit = s.FilteredNoise(0.035f, 6000.f, 2000.f, 0.4f, 31);
    return Finish(s, Synth::Mix(tick, grit), {0.001f, 0.03f, 0.f, 0.004f, 2.f});
}

// Two slightly different steps, so a run does not sound like one sample on repeat.
Signal Footstep(const Synth& s, uint32_t seed, float pitch) {
    Signal scuff = s.FilteredNoise(0.12f, 900.f * pitch, 250.f * pitch, 1.f, seed);
    Signal thump = s.Tone(Wave::Sine, 0.12f, 110.f * pitch, 60.f * pitch, 0.8f);
    return Finish(s, Synth::Mix(scuff, thump), {0.004f, 0.1f, 0.f, 0.02f, 1.8f});
}

Signal Cry(const Synth& s) {
    ToneSpec voice;
    voice.wave = Wave::Saw;
    voice.seconds = 0.9f;
    voice.frequency = 520.f;
    voice.endFrequency = 160.f;
    voice.vibratoHz = 7.f;
    voice.vibratoDepth = 0.03f;
    Signal sig = s.Tone(voice);
    s.LowPass(sig, 1800.f);
    Signal breath = s.FilteredNoise(0.9f, 2500.f, 800.f, 0.25f, 51);
    return Finish(s, Synth::Mix(sig, breath), {0.03f, 0.2f, 0.7f, 0.4f});
}

Signal Wind(const Synth& s) {
    Signal sig = s.FilteredNoise(1.2f, 300.f, 1400.f, 1.f, 61);
    Signal howl = s.FilteredNoise(1.2f, 1400.f, 400.f, 0.6f, 62);
    return Finish(s, Synth::Mix(sig, howl), {0.3f, 0.3f, 0.8f, 0.5f});
}

Signal Skill(const Synth& s) {
    ToneSpec rise;
    rise.wave = Wave::Square;
    rise.seconds = 0.45f;
    rise.frequency = 180.f;
    rise.endFrequency = 900.f;
    Signal sig = s.Tone(rise);
    s.LowPass(sig, 2500.f);
    Signal rush = s.FilteredNoise(0.45f, 800.f, 5000.f, 0.6f, 71);
    return Finish(s, Synth::Mix(sig, rush, 0.8f), {0.02f, 0.2f, 0.6f, 0.15f});
}

Signal Jingle(const Synth& s, const std::vector<int>& notes, float step, float lastHold) {
    Signal sig;
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        Signal note = s.Tone(Wave::Triangle, last ? lastHold : step * 1.5f,
                             Synth::MidiToHz(static_cast<float>(notes[i])));
        s.Shape(note, {0.005f, 0.1f, 0.5f, last ? 0.4f : 0.05f});
        s.MixAt(sig, note, step * static_cast<float>(i));
    }
    return Finish(s, std::move(sig), {0.001f, 0.f, 1.f, 0.02f});
}

// A loop of 16 beats at 120 beats a minute on a five-note scale (D Eb G A Bb). Every note
// ends inside the loop, so it repeats without a seam.
Signal MusicBed(const Synth& s, bool drums) {
    constexpr float kBeat = 0.5f;
    constexpr int kBeats = 16;
    const float loop = kBeat * kBeats;
    Signal sig = s.Silence(loop);

    const int roots[4] = {38, 34, 31, 33};  // D, Bb, G, A
    for (int bar = 0; bar < 4; ++bar) {
        const float at = bar * 4 * kBeat;
        for (int interval : {0, 7, 12}) {
            Signal pad = s.Tone(Wave::Sine, 4 * kBeat, Synth::MidiToHz(roots[bar] + 24 + interval));
            s.Shape(pad, {0.4f, 0.5f, 0.7f, 0.6f});
            s.MixAt(sig, pad, at, 0.12f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            Signal bass = s.Tone(Wave::Triangle, kBeat * 0.9f, Synth::MidiToHz(roots[bar] + 12));
            s.Shape(bass, {0.005f, 0.3f, 0.3f, 0.08f});
            s.MixAt(sig, bass, at + beat * kBeat, 0.35f);
        }
    }

    // Plucked melody in eighths; 0 is a rest.
    const int melody[32] = {74, 0, 75, 79, 81, 0, 79, 0, 82, 81, 79, 0,  75, 0, 74, 0,
                            67, 0, 69, 70, 74, 0, 75, 0, 74, 70, 69, 67, 0,  0, 62, 0};
    for (int i = 0; i < 32; ++i) {
        if (!melody[i]) continue;
        Signal note = s.Tone(Wave::Triangle, kBeat, Synth::MidiToHz(melody[i]));
        Signal edge = s.Tone(Wave::Saw, kBeat, Synth::MidiToHz(melody[i]));
        s.LowPass(edge, 2000.f);
        note = Synth::Mix(note, edge, 0.3f);
        s.Shape(note, {0.003f, 0.35f, 0.f, 0.1f, 1.5f});
        s.MixAt(sig, note, i * kBeat * 0.5f, drums ? 0.22f : 0.3f);
    }

    if (drums) {
        for (int beat = 0; beat < kBeats; ++beat) {
            if (beat % 2 == 0) {
                Signal kick = s.Tone(Wave::Sine, 0.3f, 120.f, 42.f);
                s.Shape(kick, {0.002f, 0.28f, 0.f, 0.02f, 2.f});
                s.MixAt(sig, kick, beat * kBeat, 0.6f);
            }
            for (int half = 0; half < 2; ++half) {
                Signal hat = s.Noise(0.04f, 1.f, 81 + beat * 2 + half);
                s.HighPass(hat, 6000.f);
                s.Shape(hat, {0.001f, 0.035f, 0.f, 0.004f, 2.f});
                s.MixAt(sig, hat, (beat + 0.5f * half) * kBeat, half ? 0.15f : 0.1f);
            }
        }
    }
    sig.resize(s.SamplesFor(loop));
    Synth::Normalize(sig, 0.7f);
    return sig;
}

struct Preset {
    std::string name;
    std::function<Signal(const Synth&)> make;
};

const std::vector<Preset>& Presets() {
    static const std::vector<Preset> presets = {
        {"swish", Swish},
        {"hit", Hit},
        {"coin", Coin},
        {"click", Click},
        {"footstep", [](const Synth& s) { return Footstep(s, 41, 1.f); }},
        {"footstep2", [](const Synth& s) { return Footstep(s, 42, 0.85f); }},
        {"cry", Cry},
        {"wind", Wind},
        {"skill", Skill},
        {"victory",
         [](const Synth& s) {
             return Jingle(s, {72, 76, 79, 84}, 0.12f, 0.7f);
         }},
        {"defeat",
         [](const Synth& s) {
             return Jingle(s, {67, 63, 60, 55}, 0.2f, 0.9f);
         }},
        {"music_menu", [](const Synth& s) { return MusicBed(s, false); }},
        {"music_level", [](const Synth& s) { return MusicBed(s, true); }},
    };
    return presets;
}

std::mutex& BankMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, ClipPtr, std::less<>>& Cache() {
    static std::map<std::string, ClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

ClipPtr SoundBank::Get(std::string_view name, std::string* error) {
    {
        std::lock_guard lock(BankMutex());
        auto& cache = Cache();
        if (auto it = cache.find(name); it != cache.end()) return it->second;
        for (const Preset& p : Presets()) {
            if (p.name != name) continue;
            const Synth synth;
            ClipPtr clip = synth.Make(p.name, p.make(synth));
            cache.emplace(p.name, clip);
            return clip;
        }
    }
    const std::string message = "SoundBank has no sound " + std::string(name);
    if (error)
        *error = message;
    else
        LogError(message);
    return nullptr;
}

bool SoundBank::Has(std::string_view name) {
    {
        std::lock_guard lock(BankMutex());
        if (Cache().count(name)) return true;
    }
    for (const Preset& p : Presets())
        if (p.name == name) return true;
    return false;
}

void SoundBank::Register(ClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(BankMutex());
    Cache()[clip->Name()] = std::move(clip);
}

const std::vector<std::string>& SoundBank::PresetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Preset& p : Presets()) out.push_back(p.name);
        return out;
    }();
    return names;
}

}  // namespace engine
