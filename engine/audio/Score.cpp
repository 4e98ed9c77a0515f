/*
 * Turns a score written as JSON into the samples of a loop. LoadScore reads a file and passes its
 * text to ParseScore, which checks the fields and hands back a Score only when the checks pass.
 * RenderScore then has Play build each note from tones and noise, chosen by the instrument's name,
 * and mixes it in at its beat. The parser accepts only names from ScoreInstruments, and Play needs
 * a branch for each of them except the hat, which is its fallback.
 */
#include "engine/audio/Score.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using Signal = Synth::Signal;
using Json = nlohmann::json;

// One note of an instrument, `seconds` long (drums keep their own length).
Signal Play(const Synth& s, std::string_view instrument, float hz, float seconds, uint32_t seed) {
    if (instrument == "pad") {
        Signal a = s.Tone(Wave::Sine, seconds, hz);
        // For a 440 Hz note this tone runs at 441.32 Hz, so the two beat about 1.3 times a second.
        Signal b = s.Tone(Wave::Triangle, seconds, hz * 1.003f);  // a slow beat for width
        Signal sig = Synth::Mix(a, b, 0.5f);
        // The first and fourth envelope values shrink with short notes: a 1 s note gets 0.3 and
        // 0.4, while from 1.5 s on they stay at 0.4 and 0.6.
        s.Shape(sig, {std::min(0.4f, seconds * 0.3f), 0.5f, 0.7f, std::min(0.6f, seconds * 0.4f)});
        return sig;
    }
    if (instrument == "bass") {
        Signal sig = s.Tone(Wave::Triangle, seconds, hz);
        Signal grit = s.Tone(Wave::Saw, seconds, hz);
        // Only the saw is filtered, before the mix, so the triangle comes through untouched; brass
        // instead filters both layers together.
        s.LowPass(grit, 600.f);
        sig = Synth::Mix(sig, grit, 0.3f);
        s.Shape(sig, {0.005f, 0.3f, 0.3f, 0.08f});
        return sig;
    }
    if (instrument == "pluck") {
        Signal sig = s.Tone(Wave::Triangle, seconds, hz);
        Signal edge = s.Tone(Wave::Saw, seconds, hz);
        s.LowPass(edge, 2000.f);
        sig = Synth::Mix(sig, edge, 0.3f);
        s.Shape(sig, {0.003f, 0.35f, 0.f, 0.1f, 1.5f});
        return sig;
    }
    if (instrument == "flute") {
        ToneSpec spec;
        spec.wave = Wave::Sine;
        spec.seconds = seconds;
        spec.frequency = hz;
        spec.vibratoHz = 5.f;
        spec.vibratoDepth = 0.006f;
        Signal sig = s.Tone(spec);
        // The breath follows the note: for 440 Hz its two band frequencies are 880 and 660 Hz.
        Signal breath = s.FilteredNoise(seconds, hz * 2.f, hz * 1.5f, 0.08f, seed);
        sig = Synth::Mix(sig, breath);
        s.Shape(sig, {0.06f, 0.2f, 0.8f, std::min(0.3f, seconds * 0.3f)});
        return sig;
    }
    if (instrument == "brass") {
        Signal sig = s.Tone(Wave::Saw, seconds, hz);
        // Half the frequency puts this tone an octave below the note.
        Signal under = s.Tone(Wave::Square, seconds, hz * 0.5f);
        sig = Synth::Mix(sig, under, 0.4f);
        s.LowPass(sig, 1400.f);
        s.Shape(sig, {0.04f, 0.2f, 0.7f, 0.12f});
        return sig;
    }
    // From here on the drums use fixed frequencies as well as fixed lengths, so `hz` has no effect
    // on them. The kick has no noise layer and ignores `seed` too.
    if (instrument == "kick") {
        Signal sig = s.Tone(Wave::Sine, 0.3f, 120.f, 42.f);
        s.Shape(sig, {0.002f, 0.28f, 0.f, 0.02f, 2.f});
        return sig;
    }
    if (instrument == "taiko") {
        Signal body = s.Tone(Wave::Sine, 0.6f, 90.f, 48.f);
        Signal skin = s.FilteredNoise(0.6f, 700.f, 150.f, 0.5f, seed);
        Signal sig = Synth::Mix(body, skin);
        s.Shape(sig, {0.002f, 0.5f, 0.f, 0.08f, 2.2f});
        return sig;
    }
    if (instrument == "snare") {
        Signal rattle = s.FilteredNoise(0.18f, 5000.f, 1800.f, 1.f, seed);
        Signal body = s.Tone(Wave::Triangle, 0.18f, 210.f, 160.f, 0.6f);
        Signal sig = Synth::Mix(rattle, body);
        s.Shape(sig, {0.001f, 0.16f, 0.f, 0.02f, 2.f});
        return sig;
    }
    // hat
    Signal sig = s.Noise(0.04f, 1.f, seed);
    s.HighPass(sig, 6000.f);
    s.Shape(sig, {0.001f, 0.035f, 0.f, 0.004f, 2.f});
    return sig;
}

bool Number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    // Read wide first: a double beyond a float's range does not convert.
    const double d = j.get<double>();
    // A float ends near 3.4e38, so 1e300 is refused. The negated comparison refuses NaN as well,
    // because NaN compares false.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

const std::vector<std::string>& ScoreInstruments() {
    // The instrument error in ParseScore spells these names out by hand, so a new name has to be
    // added there too, along with its branch in Play.
    static const std::vector<std::string> names = {"pad",  "bass",  "pluck", "flute", "brass",
                                                   "kick", "taiko", "snare", "hat"};
    return names;
}

bool ParseScore(std::string_view text, const std::string& fileName, Score& out,
                std::string& error) {
    // The last argument turns exceptions off; bad JSON comes back as a discarded value, which is
    // checked below.
    const Json j = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& where, const std::string& what) {
        error = fileName + ": " + where + ": " + what;
        return false;
    };
    if (j.is_discarded()) return fail("file", "not valid JSON");
    if (!j.is_object()) return fail("file", "expected an object");
    // All fields go into a local score first, so `out` stays untouched when any check fails.
    Score score;
    if (!j.contains("tempo") || !Number(j["tempo"], score.tempo) || score.tempo < 20.f ||
        score.tempo > 400.f)
        return fail("tempo", "expected beats a minute between 20 and 400");
    if (!j.contains("beats") || !j["beats"].is_number_integer() || j["beats"].get<int>() < 1 ||
        j["beats"].get<int>() > 256)
        return fail("beats", "expected a whole number of beats between 1 and 256");
    // Must be set before the tracks are read, because note starts and lengths are checked against
    // it.
    score.beats = j["beats"].get<int>();
    if (j.contains("peak") &&
        (!Number(j["peak"], score.peak) || score.peak <= 0.f || score.peak > 1.f))
        return fail("peak", "expected a number above 0 and at most 1");
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty())
        return fail("tracks", "expected a list of tracks");
    const auto& instruments = ScoreInstruments();
    for (size_t t = 0; t < j["tracks"].size(); ++t) {
        const Json& tj = j["tracks"][t];
        const std::string where = "track " + std::to_string(t);
        if (!tj.is_object()) return fail(where, "expected an object");
        ScoreTrack track;
        if (!tj.contains("instrument") || !tj["instrument"].is_string() ||
            std::find(instruments.begin(), instruments.end(),
                      tj["instrument"].get<std::string>()) == instruments.end())
            return fail(where + " instrument",
                        "expected one of pad, bass, pluck, flute, brass, kick, taiko, snare, hat");
        track.instrument = tj["instrument"].get<std::string>();
        if (tj.contains("gain") &&
            (!Number(tj["gain"], track.gain) || track.gain < 0.f || track.gain > 1.f))
            return fail(where + " gain", "expected a number from 0 to 1");
        if (!tj.contains("notes") || !tj["notes"].is_array())
            return fail(where + " notes", "expected a list of [beat, pitch, length]");
        for (size_t n = 0; n < tj["notes"].size(); ++n) {
            const Json& nj = tj["notes"][n];
            const std::string at = where + " note " + std::to_string(n);
            ScoreNote note;
            // Only the beat is required. [4] means pitch 60 for one beat, from the defaults in
            // ScoreNote. In a 16-beat loop 15.5 is a valid start and 16 is not.
            if (!nj.is_array() || nj.empty() || nj.size() > 3 || !Number(nj[0], note.beat) ||
                note.beat < 0.f || note.beat >= static_cast<float>(score.beats))
                return fail(at, "expected [beat, pitch, length] with the beat inside the loop");
            if (nj.size() > 1) {
                if (!nj[1].is_number_integer() || nj[1].get<int>() < 12 || nj[1].get<int>() > 120)
                    return fail(at + " pitch", "expected a MIDI note from 12 to 120");
                note.pitch = nj[1].get<int>();
            }
            // The length is not checked against the start, so a note may run past the end of the
            // loop; RenderScore folds that part back.
            if (nj.size() > 2 && (!Number(nj[2], note.length) || note.length <= 0.f ||
                                  note.length > static_cast<float>(score.beats)))
                return fail(at + " length", "expected a length in beats above 0, at most the loop");
            track.notes.push_back(note);
        }
        score.tracks.push_back(std::move(track));
    }
    out = std::move(score);
    return true;
}

bool LoadScore(const std::filesystem::path& file, Score& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScore(text.str(), file.string(), out, error);
}

Synth::Signal RenderScore(const Synth& s, const Score& score) {
    // Seconds per beat: 0.5 at tempo 120, so 16 beats make an 8 s loop.
    const float beat = 60.f / score.tempo;
    // A parsed score lasts at least 0.15 s, one beat at tempo 400, which keeps the modulo below
    // away from zero.
    const size_t loop = s.SamplesFor(score.Seconds());
    Signal sig = s.Silence(score.Seconds());
    // Each note takes the next seed in score order, so repeated drum hits get different noise.
    // Adding a note shifts the seeds of all the notes after it.
    uint32_t seed = 1;
    for (const ScoreTrack& track : score.tracks) {
        for (const ScoreNote& note : track.notes) {
            const Signal one =
                Play(s, track.instrument, Synth::MidiToHz(static_cast<float>(note.pitch)),
                     note.length * beat, seed++);
            s.MixAt(sig, one, note.beat * beat, track.gain);
        }
    }
    // Tails past the end ring on at the start.
    for (size_t i = loop; i < sig.size(); ++i) sig[i % loop] += sig[i];
    // Sample 130 of a 100-sample loop has now been added to sample 30, so the tail can be cut.
    // Normalizing comes last because the added tails can raise the peak.
    sig.resize(loop);
    Synth::Normalize(sig, score.peak);
    return sig;
}

}  // namespace engine
