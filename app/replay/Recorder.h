#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/FileWriter.h"
#include "app/replay/ReplayFile.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace replay {

// Records the run it is installed in: the start (store, seed, screen), then everything that
// reaches the game from outside its fixed clock and seeded random source — what is fed to the
// input, the store written between steps, scenes started, reseeds, the screen's size, the
// real time of each step, the step at which each background load completed — and the game's
// state every second. The file is written as it goes, ten seconds at a time, so a game that
// crashes leaves its replay up to its last ten seconds.
class Recorder : public engine::Service, private engine::ReplaySeam {
  public:
    struct Options {
        std::string path;
        std::string mode;  // what is played, for the reader
        bool headless = true;
        std::vector<std::string> ads;
        size_t limitBytes = 0;  // > 0: recording stops (with a line saying so) past this size
    };

    // Installs a recorder in `runtime` (set up, no scene started yet) and opens its file.
    // False with one line in `error` when the file cannot be made.
    static bool Start(engine::Runtime& runtime, Options options, std::string& error);
    static Recorder* Of(engine::Runtime& runtime) { return runtime.FindService<Recorder>(); }

    Recorder(engine::Runtime& runtime, Options options, std::FILE* file);
    ~Recorder() override;

    // Writes the ending (the state after the last step) and stops recording. False when the
    // file could not be written.
    bool Finish();
    const std::string& Path() const { return options_.path; }

    // Marks what a replay does again itself, from its start to its end: what it writes to the
    // store or feeds to the input meanwhile follows from it and is not recorded.
    class Redone {
      public:
        Redone(engine::Runtime& runtime, const Event& event);
        ~Redone();
        Redone(const Redone&) = delete;
        Redone& operator=(const Redone&) = delete;

      private:
        Recorder* recorder_;
    };
    // A scene's start: the replay starts it too.
    class SceneStart : private Redone {
      public:
        SceneStart(engine::Runtime& runtime, std::string_view scene)
            : Redone(runtime, replay::SceneStart{std::string(scene)}) {}
    };
    // A script's command that acts on the game itself: the replay runs it too.
    class Command : private Redone {
      public:
        Command(engine::Runtime& runtime, const std::vector<std::string>& words)
            : Redone(runtime, replay::Command{words}) {}
    };

  private:
    static constexpr uint64_t kSecondsPerWrite = 10;
    void BeforeStep(float realDt) override;
    void Reseeded(uint32_t seed) override;
    void LoadCompleted() override;

    void Fed(const engine::Input::Feed& feed);
    void Wrote(std::string_view key, const engine::StoreValue* value);
    // Between steps only: what happens inside one follows from the recording.
    bool Hears() const { return !finished_ && quiet_ == 0 && !runtime_.InStep(); }
    void Add(const Event& event);
    void Stop(bool truncated);
    bool WriteOut();
    // The checksum of every byte so far, each byte summed once.
    Checksum Summed();
    void Detach();

    engine::Runtime& runtime_;
    Options options_;
    FileWriter writer_;
    std::string pending_;  // not yet written to the file
    std::string check_;    // a check's record, apart while its checksum is summed
    size_t summed_ = 0;    // how much of it the checksum covers
    size_t written_ = 0;
    Checksum checksum_;  // of every byte before pending_[summed_]
    uint64_t steps_ = 0;
    uint32_t pendingSteps_ = 0;
    float stepTime_ = -1;
    float screenW_ = 0, screenH_ = 0;
    int quiet_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

// An error line as the window shows it: naming the replay of the game it happened in, when
// one is being recorded.
std::string NamingTheReplay(std::string line, engine::Runtime& runtime);

}  // namespace replay
