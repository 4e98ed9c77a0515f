#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

// A short looped piece kept as data: a tempo, a length in beats and tracks of notes played
// by a few synthesised instruments. Notes sounding past the end ring on at the start of the
// loop, so it repeats without a seam.
struct ScoreNote {
    float beat = 0;    // start, in beats from the loop's start
    int pitch = 60;    // MIDI note number (drums ignore it)
    float length = 1;  // in beats
};

struct ScoreTrack {
    std::string instrument;  // one of ScoreInstruments()
    float gain = 1;
    std::vector<ScoreNote> notes;
};

struct Score {
    float tempo = 120;  // beats a minute
    int beats = 16;
    float peak = 0.7f;  // loudest sample of the rendered loop
    std::vector<ScoreTrack> tracks;

    float Seconds() const { return 60.f / tempo * static_cast<float>(beats); }
};

const std::vector<std::string>& ScoreInstruments();

// Reads a score from JSON text. A bad score: false and an error naming `fileName`, the track
// and the field.
bool ParseScore(std::string_view text, const std::string& fileName, Score& out, std::string& error);
bool LoadScore(const std::filesystem::path& file, Score& out, std::string& error);

Synth::Signal RenderScore(const Synth& synth, const Score& score);

}  // namespace engine
