/*
 * Supplies clips by name from three places: presets built out of tones and noise, music rendered
 * from JSON scores, and clips handed in through Register. Get looks in the cache, then the
 * presets, then the music folder, and stores what it makes, so later calls share the same clip.
 * Each preset function layers its signals and ends in Finish, which applies a last envelope and
 * sets the peak. One mutex guards the cache, and Get holds it while building, so two threads never
 * build the same clip twice, but a slow render makes other callers wait.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "engine/audio/Score.h"
#include "engine/audio/Synth.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Signal = Synth::Signal;

// Keeps every preset well below full scale so several can sound at once.
constexpr float kPresetPeak = 0.8f;

Signal Finish(const Synth& s, Signal sig, const Envelope& env) {
    s.Shape(sig, env);
    // Comes after the envelope, which can change the peak. Since the result is scaled to one
    // level, the gains inside a preset set only the balance between its layers, not its final
    // loudness.
    Synth::Normalize(sig, kPresetPeak);
    return sig;
}

Signal Swish(const Synth& s) {
    // Air rushing past a blade: a band of noise sweeping up and back down.
    Signal up = s.FilteredNoise(0.14f, 700.f, 4500.f, 1.f, 11);
    // Starts at the 4500 Hz where the first half ended, so the band does not jump at the join.
    Signal down = s.FilteredNoise(0.14f, 4500.f, 900.f, 1.f, 12);
    Signal sig = Synth::Concat({up, down});
    s.HighPass(sig, 300.f);
    return Finish(s, std::move(sig), {0.06f, 0.12f, 0.3f, 0.08f, 1.5f});
}

Signal Hit(const Synth& s) {
    Signal body = s.Tone(Wave::Sine, 0.3f, 150.f, 45.f);
    // Each layer gets its own envelope before the mix, so the 0.08 s crack can die away while the
    // 0.3 s body goes on.
    s.Shape(body, {0.002f, 0.25f, 0.f, 0.05f, 2.f});
    Signal crack = s.FilteredNoise(0.08f, 3000.f, 600.f, 0.7f, 21);
    s.Shape(crack, {0.001f, 0.07f, 0.f, 0.01f, 2.f});
    return Finish(s, Synth::Mix(body, crack), {0.001f, 0.f, 1.f, 0.02f});
}

Signal Coin(const Synth& s) {
    Signal first = s.Tone(Wave::Triangle, 0.08f, Synth::MidiToHz(83));
    s.Shape(first, {0.002f, 0.07f, 0.6f, 0.01f});
    // Note 88 is five semitones above the first note's 83, and the shimmer's 100 is an octave
    // above 88.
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
    // `pitch` scales the frequencies but not the length: at 0.85 the scuff goes from 765 to 212.5
    // Hz instead of 900 to 250.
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
    // Filtering before the breath is mixed in leaves the breath its content above the cutoff.
    s.LowPass(sig, 1800.f);
    Signal breath = s.FilteredNoise(0.9f, 2500.f, 800.f, 0.25f, 51);
    return Finish(s, Synth::Mix(sig, breath), {0.03f, 0.2f, 0.7f, 0.4f});
}

Signal Wind(const Synth& s) {
    Signal sig = s.FilteredNoise(1.2f, 300.f, 1400.f, 1.f, 61);
    // This band falls while the first one rises, so the two cross on the way.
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
    // Starts empty and grows as MixAt places each note.
    Signal sig;
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        // Every note but the last sounds for one and a half steps and so overlaps the next. With
        // step 0.12 the notes last 0.18 s; the fourth victory note starts at 0.36 s and, held for
        // 0.7 s, ends at 1.06 s.
        Signal note = s.Tone(Wave::Triangle, last ? lastHold : step * 1.5f,
                             Synth::MidiToHz(static_cast<float>(notes[i])));
        s.Shape(note, {0.005f, 0.1f, 0.5f, last ? 0.4f : 0.05f});
        s.MixAt(sig, note, step * static_cast<float>(i));
    }
    return Finish(s, std::move(sig), {0.001f, 0.f, 1.f, 0.02f});
}

// Steel on steel: a few inharmonic partials ringing out over a bright scrape.
Signal Steel(const Synth& s) {
    Signal sig = s.Silence(0.5f);
    const float partials[5] = {1180.f, 1730.f, 2410.f, 3170.f, 4290.f};
    for (int i = 0; i < 5; ++i) {
        // Each partial sinks by half a percent while it rings, the lowest from 1180 to 1174.1 Hz.
        Signal ring = s.Tone(Wave::Sine, 0.5f, partials[i], partials[i] * 0.995f);
        s.Shape(ring, {0.001f, 0.45f, 0.f, 0.04f, 1.4f + 0.3f * static_cast<float>(i)});
        // The gains fall with height, 1, 1/2, 1/3, 1/4 and 1/5, so the lowest partial leads.
        s.MixAt(sig, ring, 0.f, 1.f / static_cast<float>(i + 1));
    }
    Signal scrape = s.FilteredNoise(0.09f, 7000.f, 2500.f, 0.8f, 91);
    s.HighPass(scrape, 1500.f);
    s.Shape(scrape, {0.001f, 0.08f, 0.f, 0.01f, 2.f});
    s.MixAt(sig, scrape, 0.f);
    return Finish(s, std::move(sig), {0.001f, 0.f, 1.f, 0.05f});
}

// A body falling or a heavy blow: low thump with a dull slap on top.
Signal Thud(const Synth& s) {
    Signal body = s.Tone(Wave::Sine, 0.4f, 95.f, 38.f);
    s.Shape(body, {0.002f, 0.35f, 0.f, 0.05f, 2.2f});
    Signal slap = s.FilteredNoise(0.12f, 900.f, 200.f, 0.6f, 101);
    s.Shape(slap, {0.001f, 0.1f, 0.f, 0.02f, 2.f});
    return Finish(s, Synth::Mix(body, slap), {0.001f, 0.f, 1.f, 0.03f});
}

// An iron door: a grinding slide, then the clank of the stop.
Signal Door(const Synth& s) {
    Signal grind = s.FilteredNoise(0.9f, 250.f, 600.f, 1.f, 111);
    Signal hum = s.Tone(Wave::Saw, 0.9f, 55.f, 70.f, 0.4f);
    s.LowPass(hum, 400.f);
    Signal slide = Synth::Mix(grind, hum);
    s.Shape(slide, {0.1f, 0.2f, 0.8f, 0.2f});
    Signal clank = s.Tone(Wave::Square, 0.35f, 180.f, 140.f, 0.7f);
    s.LowPass(clank, 1200.f);
    s.Shape(clank, {0.001f, 0.3f, 0.f, 0.04f, 2.f});
    Signal sig = slide;
    // The clank comes in at 0.85 s, just before the 0.9 s slide is over, and rings until 1.2 s.
    s.MixAt(sig, clank, 0.85f);
    return Finish(s, std::move(sig), {0.001f, 0.f, 1.f, 0.05f});
}

// A whirlwind rising: noise whose band spins up and down while it swells.
Signal Whirlwind(const Synth& s) {
    Signal sig;
    for (int turn = 0; turn < 6; ++turn) {
        // Each turn begins 150 Hz higher and peaks at four times its low edge: 400 to 1600 Hz on
        // the first, 1150 to 4600 Hz on the sixth. Six turns of two 0.12 s sweeps last 1.44 s, and
        // each sweep has a seed of its own.
        const float lo = 400.f + 150.f * static_cast<float>(turn);
        Signal up = s.FilteredNoise(0.12f, lo, lo * 4.f, 1.f, 121 + turn);
        Signal down = s.FilteredNoise(0.12f, lo * 4.f, lo, 1.f, 141 + turn);
        sig = Synth::Concat({sig, up, down});
    }
    s.HighPass(sig, 200.f);
    return Finish(s, std::move(sig), {0.5f, 0.3f, 0.8f, 0.4f});
}

// The boss's roar: a growling low voice with a rough edge, falling at the end.
Signal Roar(const Synth& s) {
    ToneSpec voice;
    voice.wave = Wave::Saw;
    voice.seconds = 1.3f;
    voice.frequency = 140.f;
    voice.endFrequency = 75.f;
    voice.vibratoHz = 23.f;  // the growl
    voice.vibratoDepth = 0.05f;
    Signal sig = s.Tone(voice);
    // Runs about an octave under the voice all the way: 70 Hz against 140 at the start, 38 against
    // 75 at the end.
    Signal sub = s.Tone(Wave::Square, 1.3f, 70.f, 38.f, 0.6f);
    sig = Synth::Mix(sig, sub);
    s.LowPass(sig, 1100.f);
    Signal breath = s.FilteredNoise(1.3f, 1800.f, 500.f, 0.35f, 131);
    return Finish(s, Synth::Mix(sig, breath), {0.08f, 0.3f, 0.8f, 0.5f});
}

struct Preset {
    std::string name;
    std::function<Signal(const Synth&)> make;
};

const std::vector<Preset>& Presets() {
    // Holds functions, not clips, so listing the presets renders nothing. The table is built once
    // and never changed afterwards, which is why Has and PresetNames can read it without the lock.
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
        {"steel", Steel},
        {"thud", Thud},
        {"door", Door},
        {"whirlwind", Whirlwind},
        {"roar", Roar},
    };
    return presets;
}

// A name that can only mean a file in the music folder: no separators, no dots.
bool IsPlainName(std::string_view name) {
    // "town_2" passes, while "Town" and "a.b" do not. The empty name needs its own test because
    // all_of is true for an empty range.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::mutex& BankMutex() {
    static std::mutex m;
    return m;
}
// Call only with BankMutex held. Presets and registered clips are keyed by name, music by the path
// of its score file, so equal names in two music folders stay separate clips. std::less<> allows
// lookups by string_view without making a string.
std::map<std::string, ClipPtr, std::less<>>& Cache() {
    static std::map<std::string, ClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

ClipPtr SoundBank::Get(std::string_view name, std::string* error) {
    return Get(name, ContentDirectory() / "data" / "music", error);
}

ClipPtr SoundBank::Get(std::string_view name, const std::filesystem::path& musicDir,
                       std::string* error) {
    {
        std::lock_guard lock(BankMutex());
        auto& cache = Cache();
        // Comes before the presets and the music folder, so a registered clip wins over either
        // under the same name.
        if (auto it = cache.find(name); it != cache.end()) return it->second;
        for (const Preset& p : Presets()) {
            if (p.name != name) continue;
            const Synth synth;
            ClipPtr clip = synth.Make(p.name, p.make(synth));
            cache.emplace(p.name, clip);
            return clip;
        }
        const std::filesystem::path file = musicDir / (std::string(name) + ".json");
        // Checked before the disk, so a score already rendered keeps its clip even if the file is
        // later edited or removed.
        if (auto it = cache.find(file.string()); it != cache.end()) return it->second;
        if (IsPlainName(name) && std::filesystem::exists(file)) {
            Score score;
            std::string why;
            // A failed load is not cached, so the next Get reads the file again.
            if (!LoadScore(file, score, why)) {
                // A caller that passes `error` receives the message there and nothing is logged.
                if (error)
                    *error = why;
                else
                    LogError(why);
                return nullptr;
            }
            const Synth synth;
            ClipPtr clip = synth.Make(std::string(name), RenderScore(synth, score));
            cache.emplace(file.string(), clip);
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

// For music this checks only that the file exists, so Get can still return null when the score is
// malformed. It looks in the default music folder alone; a score cached from another folder is not
// found by its plain name.
bool SoundBank::Has(std::string_view name) {
    {
        std::lock_guard lock(BankMutex());
        if (Cache().count(name)) return true;
    }
    for (const Preset& p : Presets())
        if (p.name == name) return true;
    return IsPlainName(name) && std::filesystem::exists(ContentDirectory() / "data" / "music" /
                                                        (std::string(name) + ".json"));
}

void SoundBank::Register(ClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(BankMutex());
    // Replaces any clip cached under this name. Holders of the old clip keep it alive through
    // their own shared pointers.
    Cache()[clip->Name()] = std::move(clip);
}

// Lists the presets in table order; registered clips and music are not included.
const std::vector<std::string>& SoundBank::PresetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Preset& p : Presets()) out.push_back(p.name);
        return out;
    }();
    return names;
}

}  // namespace engine
