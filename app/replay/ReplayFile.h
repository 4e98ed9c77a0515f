#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/Store.h"

namespace replay {

inline constexpr uint32_t kFormatVersion = 3;

// The state of the game at a moment, in four parts, so a divergence says what differs.
struct StateHash {
    uint64_t scene = 0, hero = 0, enemies = 0, store = 0;
    bool operator==(const StateHash&) const = default;
};

// What a recording starts from: who made it and the world it was made in.
struct Header {
    uint64_t build = 0;                            // hash of the executable that recorded it
    uint64_t content = 0;                          // hash of the content tables it played on
    uint32_t seed = 0;                             // the random source's seed at the start
    bool headless = true;                          // the ad network's viewer follows the front end
    std::vector<std::string> ads;                  // the --ads overrides, in order
    float screenWidth = 1280, screenHeight = 720;  // the layout's extent (taps hit by layout)
    std::vector<std::pair<std::string, engine::StoreValue>> store;  // the store at the start
    std::string mode;  // what was played ("window", "campaign", ...), for the reader
};

// Things that happen between steps, in the order they happened. A run of steps with nothing
// between them is one Steps.
struct Steps {
    uint32_t count = 0;
};
struct StepTime {  // the real time each following step takes
    float seconds = 0;
};
struct Pointer {
    float x = 0, y = 0;
    bool down = false;
};
struct Key {
    std::string name;
    bool down = false;
};
struct Stick {
    float x = 0, y = 0;
};
struct Touch {
    int64_t id = 0;
    float x = 0, y = 0;
    bool down = false;
};
struct StoreWrite {
    std::string key;
    std::variant<std::monostate, int, float, std::string> value;  // monostate: deleted
};
struct SceneStart {
    std::string scene;  // empty: the first of the build
};
struct Reseed {
    uint32_t seed = 0;
};
struct LoadDone {  // a background load completed at the end of this step (counted from 1)
    uint64_t step = 0;
};
struct Screen {
    float width = 0, height = 0;
};
struct Command {  // a script's command that acts on the game itself, and its arguments
    std::vector<std::string> words;
    bool operator==(const Command&) const = default;
};
struct Check {  // the state before step second * 60 + 1
    uint32_t second = 0;
    StateHash state;
};

using Event = std::variant<Steps, StepTime, Pointer, Key, Stick, Touch, StoreWrite, SceneStart,
                           Reseed, LoadDone, Screen, Check, Command>;

// How a recording ended.
struct Ending {
    bool present = false;    // false: the file stops short (the game did not end cleanly)
    bool truncated = false;  // recording stopped at the size bound
    uint64_t steps = 0;
    StateHash state;  // after the last step
};

struct Replay {
    Header header;
    std::vector<Event> events;
    Ending ending;
};

// A running hash of bytes, eight at a time, the same whatever pieces they come in: the
// checksum of a replay's bytes, and the fingerprints of a build and of its content.
class Checksum {
  public:
    void Add(std::string_view bytes);
    // Of every byte added so far.
    uint64_t Value() const;

  private:
    void Word(uint64_t word);
    uint64_t hash_ = 0xcbf29ce484222325ull;
    uint64_t partial_ = 0;  // the bytes of a word not whole yet
    uint64_t count_ = 0;    // bytes added
};

// Appends the encoding of each part to `out`. A file is the header, the events, then the
// ending; every check and the ending carry a checksum of all bytes before them: `before` is
// that of the bytes written before `out` (none: empty).
void EncodeHeader(const Header& header, std::string& out);
void EncodeEvent(const Event& event, std::string& out, Checksum before = {});
void EncodeEnding(const Ending& ending, std::string& out, Checksum before = {});

// Reads a whole file's bytes. False with one line in `error` for bytes that are not a
// recording of this format, or that were damaged: a checksum that does not match, a record
// cut off. A file that stops cleanly after a check (no ending) is kept up to that check.
bool DecodeReplay(std::string_view bytes, Replay& replay, std::string& error);

// The same for a file (`error` starts with its name).
bool LoadReplay(const std::string& path, Replay& replay, std::string& error);

}  // namespace replay
