#include "app/bot/Autoplay.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "app/Boot.h"
#include "app/bot/Bot.h"
#include "app/bot/Hands.h"
#include "content/scenes/Tables.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"

namespace app {
namespace {

constexpr float kFrame = 1.f / 60.f;
// The level table as the level scene reads it: its count and each level's time, for the
// summary when the countdown cannot be read. Read once; no levels and its problems when it
// is broken.
struct Levels {
    std::vector<content::LevelEntry> entries;
    std::vector<std::string> errors;
};
const Levels& LevelTable() {
    static const Levels table = [] {
        Levels t;
        t.entries = content::LoadLevels(engine::ContentDirectory() / "data", t.errors);
        if (!t.errors.empty()) t.entries.clear();
        return t;
    }();
    return table;
}
// Past the allowed time by this much with no end panel: the level is stuck, give up.
constexpr float kGrace = 30.f;

}  // namespace

std::string Decimal(double v, int digits) {
    char buffer[32];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, digits);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

int LevelCount() {
    return static_cast<int>(LevelTable().entries.size());
}

std::string LevelTableError() {
    const auto& errors = LevelTable().errors;
    return errors.empty() ? std::string() : errors.front();
}

std::string FormatResult(const LevelResult& r) {
    return "level " + std::to_string(r.level) + ": " + (r.won ? "won" : "lost") + " in " +
           Decimal(r.used, 1) + " s (allowed " + Decimal(r.allowed, 0) + " s), lowest health " +
           Decimal(r.lowestHealth, 0);
}

RunClock::RunClock(const engine::Runtime& runtime)
    : runtime_(runtime),
      wallStart_(std::chrono::steady_clock::now()),
      gameStart_(runtime.Time().gameTime) {}

std::string RunClock::Summary() const {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    const double game = runtime_.Time().gameTime - gameStart_;
    return Decimal(game, 1) + " s of game time in " + Decimal(wall, 2) + " s (" +
           Decimal(wall > 0 ? game / wall : 0.0, 0) + "x real time)";
}

LevelResult PlayLevel(engine::Runtime& runtime, int level, const BotOptions& options,
                      const std::string& scene, const HudPaths& paths) {
    // What the level and character screens would have stored.
    engine::Store& store = engine::Store::Of(runtime);
    store.SetInt(StoreKeys::LevelNo, level);
    store.SetInt(StoreKeys::SelectedTank, options.character);
    if (store.GetInt(StoreKeys::LevelOpen) < level) store.SetInt(StoreKeys::LevelOpen, level);

    if (!StartScene(runtime, scene)) {
        LevelResult result;
        result.level = level;
        result.error = "error: scene " + scene + " did not load";
        return result;
    }
    for (int i = 0; i < 2; ++i) runtime.Step(kFrame);
    return PlayLoadedLevel(runtime, level, options, paths);
}

LevelResult PlayLoadedLevel(engine::Runtime& runtime, int level, const BotOptions& options,
                            const HudPaths& paths) {
    LevelResult result;
    result.level = level;
    const auto& table = LevelTable().entries;
    result.allowed = level >= 1 && level <= static_cast<int>(table.size())
                         ? static_cast<float>(table[static_cast<size_t>(level - 1)].time)
                         : 0.f;
    Hands hands(runtime);
    PlayerView view(runtime, paths);
    if (!hands.Tap(paths.startButton, kFrame)) {
        result.error = "error: no start control at " + paths.startButton;
        return result;
    }
    const double start = runtime.Time().gameTime;
    Sight sight;
    view.Look(sight);
    // The display right after the start shows the whole time, less a frame or two.
    if (sight.timeLeft && *sight.timeLeft > 0.f) result.allowed = std::round(*sight.timeLeft);

    Bot bot(hands, paths, options.clumsy, static_cast<uint32_t>(level * 7919 + options.character));
    const double giveUp = start + result.allowed + kGrace;
    while (true) {
        view.Look(sight);
        if (sight.health >= 0.f &&
            (result.lowestHealth < 0.f || sight.health < result.lowestHealth))
            result.lowestHealth = sight.health;
        if (sight.won || sight.failed) {
            result.won = sight.won && !sight.failed;
            break;
        }
        if (sight.offer) {
            // Time out, with a video offered for more: this player declines.
            hands.Stick({0.f, 0.f});
            hands.Tap(paths.offerDecline, kFrame);
            continue;
        }
        if (runtime.QuitRequested()) {
            // Cut short (a signal): no level lost.
            const std::string why = StopReason(runtime);
            result.error = "error: " + (why.empty() ? std::string("the game quit") : why);
            break;
        }
        if (runtime.Time().gameTime > giveUp) break;
        bot.Act(sight, kFrame);
        runtime.Step(kFrame);
    }
    result.used = static_cast<float>(runtime.Time().gameTime - start);
    hands.Stick({0.f, 0.f});
    hands.Lift();
    runtime.Step(kFrame);
    return result;
}

LevelResult PlayLevelChecked(engine::Runtime& runtime, int level, const BotOptions& options) {
    engine::LogCapture errors([](std::string_view line) { return line.starts_with("error: "); });
    LevelResult r = PlayLevel(runtime, level, options);
    if (const auto lines = errors.Lines(); !lines.empty())
        r.error = lines.front();  // on stderr already: headless echoes errors
    else if (!r.error.empty())
        engine::LogError(r.error.substr(r.error.find(' ') + 1));  // the bot's own, there too
    return r;
}

LevelRun ChosenLevels(const BotOptions& options) {
    const int levels = LevelCount();
    LevelRun run;
    run.first = options.level > 0 ? options.level : 1;
    run.last = options.level <= 0      ? levels
               : options.lastLevel > 0 ? options.lastLevel
                                       : options.level;
    // Without a whole table there is nothing to play: its first problem (file and field) is
    // the line, rather than "no level N" or a run of none that passes.
    run.refused = LevelTableError();
    if (run.refused.empty() && run.last > levels)
        run.refused = "there is no level " + std::to_string(run.last) + " (the level table has " +
                      std::to_string(levels) + ")";
    return run;
}

int RunAutoplay(engine::Runtime& runtime, const BotOptions& options, std::ostream& out) {
    const auto [first, last, refused] = ChosenLevels(options);
    if (!refused.empty()) {
        out << "autoplay: error: " << refused << "\n";
        engine::LogError(refused);
        return kExitError;
    }
    const RunClock clock(runtime);
    int won = 0, played = 0;
    std::string error;
    for (int level = first; level <= last; ++level) {
        const LevelResult r = PlayLevelChecked(runtime, level, options);
        ++played;
        if (!r.error.empty()) {
            error = r.error;
            out << "level " << level << ": " << error << "\n" << std::flush;
            break;
        }
        won += r.won ? 1 : 0;
        out << FormatResult(r) << "\n" << std::flush;
    }
    out << "autoplay: won " << won << " of " << played << "; " << clock.Summary();
    if (!error.empty()) out << "; stopped by an error";
    out << "\n";
    if (!error.empty()) return kExitError;
    return won == played ? kExitOk : kExitLost;
}

}  // namespace app
