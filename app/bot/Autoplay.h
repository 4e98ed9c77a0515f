#pragma once
#include <chrono>
#include <ostream>
#include <string>

#include "app/bot/PlayerView.h"
#include "engine/core/Runtime.h"

namespace app {

struct BotOptions {
    int level = 0;  // 0 = all twenty, in turn
    int character = 0;
    bool clumsy = false;
    int lastLevel = 0;  // with `level`: levels `level` to this, in turn; 0 = `level` alone
};

struct LevelResult {
    int level = 0;
    bool won = false;
    float used = 0.f;           // game seconds from the start control to the end panel
    float allowed = 0.f;        // seconds the level allows, as the time display showed them
    float lowestHealth = -1.f;  // the least the health display showed; −1 never read
    std::string error;          // why the level could not be played at all; empty when it was
};

// "level N: won|lost in T s (allowed A s), lowest health H"
std::string FormatResult(const LevelResult& result);

// `v` with `digits` after the point, as the bots print numbers.
std::string Decimal(double v, int digits);

// How fast a bot's run went, for its summary line: started at construction.
class RunClock {
  public:
    explicit RunClock(const engine::Runtime& runtime);
    // "G s of game time in W s (Rx real time)"
    std::string Summary() const;

  private:
    const engine::Runtime& runtime_;
    std::chrono::steady_clock::time_point wallStart_;
    double gameStart_;
};

// Plays one level of the scene `scene` as a player would: chooses the level and character in
// the store, loads the scene, presses the objective's start control and fights until the win
// or the fail panel shows (or the time is out).
LevelResult PlayLevel(engine::Runtime& runtime, int level, const BotOptions& options,
                      const std::string& scene = "GamePlay", const HudPaths& paths = {});

// PlayLevel, where an error logged while it played (a broken table, a store that cannot
// write) proves nothing about the bot: then its first line is the result's error.
LevelResult PlayLevelChecked(engine::Runtime& runtime, int level, const BotOptions& options);

// The fight of PlayLevel, in a level scene already loaded and started: from the objective's
// start control to the end panel. The end panel is left up.
LevelResult PlayLoadedLevel(engine::Runtime& runtime, int level, const BotOptions& options,
                            const HudPaths& paths = {});

// How many levels the level table holds (0 when it is broken), and its first problem (empty
// when it is whole).
int LevelCount();
std::string LevelTableError();

// The levels `options` choose, first to last; why they cannot be played (a broken table, a
// level past its end) in `refused`, else empty.
struct LevelRun {
    int first = 0, last = 0;
    std::string refused;
};
LevelRun ChosenLevels(const BotOptions& options);

// `ronin --autoplay`: plays the chosen level, or all twenty, printing a line per level and a
// summary with the speed against real time. 0 when every level played was won, 1 when one was
// lost, 2 when the level table is broken or an error was logged (the run stops at it, its
// line in the table and on stderr).
int RunAutoplay(engine::Runtime& runtime, const BotOptions& options, std::ostream& out);

}  // namespace app
