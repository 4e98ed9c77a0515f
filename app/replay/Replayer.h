#pragma once
#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "app/replay/ReplayFile.h"
#include "engine/core/Runtime.h"

namespace replay {

// Why this build cannot replay `replay` (another executable, other content), or empty.
std::string Refusal(const Header& header, uint64_t build, uint64_t content);

// Puts the recording's start in place in a runtime that is set up (services, build list) on a
// store that is not the player's: the store's contents, the seed, the screen; a window's
// recording gets its rigs posed as the window posed them.
void PrepareStart(engine::Runtime& runtime, const Header& header);

using SceneStarter = std::function<void(engine::Runtime&, const std::string&)>;
// Runs a script's command as the recorded script ran it (its words: the command, then its
// arguments), without the frames after it.
using CommandPlayer = std::function<void(const std::vector<std::string>& words)>;

// Plays a recording's inputs into a prepared runtime a step at a time and checks the state
// every second against the recorded one. `startScene` starts a scene as the recorded run did,
// `playCommand` a recorded script's commands. The result goes to `out`: every check agreed, or
// the first second that did not and what differs.
class Replayer : private engine::ReplaySeam {
  public:
    Replayer(engine::Runtime& runtime, const Replay& replay, SceneStarter startScene,
             std::ostream& out, CommandPlayer playCommand = {});
    ~Replayer() override;
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // Plays what comes before the next step, then the step. False once the recording is
    // played to its end or has diverged (Status says which).
    bool Step();
    // 0 when every check so far agreed, 1 once one did not.
    int Status() const { return status_; }

  private:
    void BeforeStep(float) override { ++steps_; }
    std::optional<bool> CompleteLoadNow() override;
    void LoadCompleted() override;
    void Apply(const Event& event);
    bool Agrees(const StateHash& recorded, const std::string& when);
    bool End();

    engine::Runtime& runtime_;
    const Replay& replay_;
    SceneStarter startScene_;
    CommandPlayer playCommand_;
    std::ostream& out_;
    std::deque<uint64_t> loadsDue_;  // the steps background loads completed at
    size_t next_ = 0;                // the event to play next
    uint32_t leftInRun_ = 0;         // steps left of the current run of steps
    float stepTime_ = 1.f / 60.f;
    uint64_t steps_ = 0;
    uint32_t checks_ = 0;
    size_t inputs_ = 0;
    int status_ = 0;
    bool done_ = false;
};

}  // namespace replay
