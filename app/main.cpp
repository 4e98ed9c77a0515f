// ronin: the game in a window, or headless on a fixed clock (scripts, autoplay).
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Boot.h"
#include "app/FrameBench.h"
#include "app/Interrupt.h"
#include "app/Options.h"
#include "app/ThrowawayDataDir.h"
#include "app/bot/Autoplay.h"
#include "app/bot/Balance.h"
#include "app/bot/Campaign.h"
#include "app/bot/SecondPath.h"
#include "app/driver/Driver.h"
#include "app/replay/Fingerprint.h"
#include "app/replay/KeptReplays.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "app/window/Window.h"
#include "app/window/WindowSettings.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/state/GlobalClass.h"

namespace {

// Several values in this text repeat code below and must change with it: the 1/60 s clock of
// RunHeadless, level 20 for a bench, and the rule in Run for when a fresh data directory is made.
const char* kUsage =
    "usage: ronin [--headless] [--script FILE] [--autoplay [--level N|A-B|all] [--character K] "
    "[--clumsy] [--second-path] [--campaign] [--balance]]\n"
    "             [--scene NAME] [--data-dir DIR] [--seconds S] [--ads K=V,...] [--screenshot "
    "FILE]\n"
    "             [--bench-frames N [--level L | --scene Scene1|Scene2]] [--window WxH] "
    "[--fullscreen]\n"
    "             [--vsync on|off] [--quality low|medium|high] [--record FILE]\n"
    "       ronin --replay FILE [--window] [--quality low|medium|high]\n"
    "\n"
    "  (no option)       the game in a window; without a display it runs headless\n"
    "  --headless        no window: the game runs on a fixed 1/60 s clock, nothing sleeps\n"
    "  --script FILE     run an automation script (implies --headless); exit 0 when every\n"
    "                    expect held, 1 at the first failed expect, 2 at a bad line\n"
    "  --autoplay        the bot plays level N (or A to B; default all twenty) with character\n"
    "                    K (0..6) and prints a line per level; --clumsy plays badly on purpose;\n"
    "                    --campaign plays all twenty from the consent screen through the\n"
    "                    game's screens, buying characters and skins on the way; --balance\n"
    "                    plays every character on each level, each game from the same start,\n"
    "                    and prints one table (won, time used of the time allowed, lowest\n"
    "                    health) and whether each character won what a cheaper one won\n"
    "  --data-dir DIR    where the settings store lives (default $RONIN_DATA_DIR, else\n"
    "                    $XDG_DATA_HOME/ronin, else ~/.local/share/ronin; --autoplay and\n"
    "                    --script use a fresh directory, removed at exit, unless one is named)\n"
    "  --seconds S       headless without a script: run S seconds of game clock, then stop\n"
    "  --ads K=V,...     simulated ad network: fill=0|1, fill.banner=, fill.interstitial=,\n"
    "                    fill.rewarded=, delay=S, viewer=watch-to-end|close-early|manual,\n"
    "                    interstitialClose=S (see content/data/adnet.json)\n"
    "  --second-path     with --autoplay: the bot plays the menu, the world and the boss\n"
    "  --scene NAME      start at that scene of the build (\"Menu\", \"Scene1\", ...)\n"
    "  --screenshot FILE window: save frame --screenshot-frame N (default 60) as PNG, then quit;\n"
    "                    with --bench-frames the last frame. SDL_VIDEODRIVER=offscreen draws\n"
    "                    without a display\n"
    "  --bench-frames N  render N frames of level L's fight (default 20; Scene1: the world's\n"
    "                    spawned enemies, Scene2: the boss's ring) as fast as it can, at the\n"
    "                    --window size and --quality (default high), offscreen without a\n"
    "                    display, and print frame times, the cost in full-screen fills, the\n"
    "                    time of each pass and draw calls; a fresh settings store unless\n"
    "                    --data-dir is given\n"
    "  --window WxH      the window's size in pixels (default: as last time, else 1280x720),\n"
    "                    from 960x540 up to the display's size\n"
    "  --fullscreen      the window fills the screen (F11 or Alt+Enter toggles it; kept)\n"
    "  --vsync on|off    wait for the display's refresh (default: as last time, else on)\n"
    "  --quality Q       low, medium or high: shadows, particles, the ground's detail and the\n"
    "                    world's resolution (default: as last time, else measured at the\n"
    "                    first start; kept); a screenshot without it is taken at high\n"
    "  --record FILE     any mode: write a replay of the run to FILE (the window also keeps the\n"
    "                    last three games' replays in the data dir's replays/, 16 MB each)\n"
    "  --replay FILE     play a replay headless (--window: in a window, at real speed) on a\n"
    "                    throwaway store, checking the game's state each second: exit 0 when\n"
    "                    every check agrees, 1 at the first that does not (the second and what\n"
    "                    differs), 2 for another build's or other content's replay or a\n"
    "                    damaged file\n"
    "  --version         the game's version\n"
    "  --help            this text\n"
    "\n"
    "Exit status, every mode: 0 when everything played was won (every expect held, a replay\n"
    "agreed), 1 when a level was lost (an expect failed, a replay diverged), 2 on any error (a\n"
    "content table, the settings store, an option, a script that cannot be read, a replay\n"
    "refused), named on stderr.\n"
    "\n"
    "The game's content (data tables, music) is read from $RONIN_CONTENT_DIR, else content/\n"
    "beside the executable, else ../share/ronin/content or ../share/games/ronin (an installed\n"
    "game), else the source tree it was built from.\n";

int RunHeadless(engine::Runtime& runtime, float seconds, const std::string& scene) {
    constexpr float kFrame = 1.f / 60.f;
    app::StartScene(runtime, scene);
    // A negative length means no frame limit. Otherwise the division is rounded, so float error
    // cannot drop a frame: 2.5 s gives 150 steps, and 0 gives none, though the scene has still
    // been started.
    const long frames = seconds < 0 ? -1 : std::lround(seconds / kFrame);
    // The quit request is looked at before each step, so one raised while the scene starts ends
    // the run without stepping.
    for (long i = 0; (frames < 0 || i < frames) && !runtime.QuitRequested(); ++i)
        runtime.Step(kFrame);
    return runtime.QuitStatus();
}

// The no-display demo runs on real time so a person can follow it: a line each second of
// play, the enemies down so far.
void PaceDemo(engine::Runtime& runtime, std::ostream& out) {
    struct Pace {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        double played = 0;
        int reported = 0;
    };
    // The system added below outlives this function, so its counters are shared into the lambda.
    // The runtime and the stream are held by reference and must last as long as the system does.
    auto pace = std::make_shared<Pace>();
    runtime.AddSystem(engine::Phase::Late, [&runtime, &out, pace] {
        // Sleeping until the start plus the total played, rather than for one frame's length,
        // keeps small delays from adding up. After 120 steps of 1/60 s the deadline is two seconds
        // from the start, however long the steps took; a late frame does not sleep at all, and the
        // next ones catch up.
        pace->played += runtime.Time().realDeltaTime;
        std::this_thread::sleep_until(pace->start + std::chrono::duration<double>(pace->played));
        // Prints once per whole second: 2.98 s truncates to 2, already reported, while 3.01 s
        // gives 3. A frame that crosses two seconds at once prints the later one alone.
        if (int(pace->played) <= pace->reported) return;
        pace->reported = int(pace->played);
        out << "demo: " << pace->reported << " s, " << GlobalClass::EnemyCounter << " of "
            << GlobalClass::TotalEnemies << " enemies down\n"
            << std::flush;
    });
}

// What a recording says it is of, for whoever reads it later.
std::string ModeOf(const app::Options& o) {
    // A script takes precedence over autoplay, and its label leaves the bot's flags out.
    if (!o.script.empty()) return "script " + o.script;
    if (o.autoplay) {
        // Flags are appended in a fixed order and a number of zero is left out: level 3, last
        // level 5 and clumsy give "autoplay --level 3-5 --clumsy".
        std::string mode = "autoplay";
        if (o.campaign) mode += " --campaign";
        if (o.secondPath) mode += " --second-path";
        if (o.balance) mode += " --balance";
        if (o.level) mode += " --level " + std::to_string(o.level);
        if (o.lastLevel) mode += "-" + std::to_string(o.lastLevel);
        if (o.character) mode += " --character " + std::to_string(o.character);
        if (o.clumsy) mode += " --clumsy";
        return mode;
    }
    return o.headless ? "headless" : "window";
}

// --replay: refused (2) unless this build and content made it; played on a throwaway store,
// never the player's.
int RunReplay(const app::Options& options) {
    std::string error;
    replay::Replay recorded;
    // The content directory is checked first because the hash taken further down reads its data
    // folder. The first check that fails stops the other, so `error` holds that one's reason.
    if (!engine::CheckContentDirectory(error) ||
        !replay::LoadReplay(options.replay, recorded, error)) {
        std::cerr << "ronin: --replay " << error << "\n";
        return app::kExitError;
    }
    // An empty reason means the recording is accepted. This happens before any directory or
    // runtime is made, so a refusal leaves nothing to clean up.
    if (const std::string why =
            replay::Refusal(recorded.header, replay::BuildId(),
                            replay::ContentHash(engine::ContentDirectory() / "data"));
        !why.empty()) {
        std::cerr << "ronin: --replay " << options.replay << ": refused: " << why << "\n";
        return app::kExitError;
    }
    // Declared before the runtime and so destroyed after it; the other way round, the directory
    // would go while the store in it is still open.
    app::ThrowawayDataDir throwaway;
    if (!throwaway.Make(error)) {
        std::cerr << "ronin: " << error << "\n";
        return app::kExitError;
    }
    // Boot gets fresh options instead of the caller's. Only the recording's own headless and ads
    // settings, the replay's path and the throwaway directory go in, so other options on the
    // command line cannot change how the replayed game starts.
    app::Options boot;
    boot.headless = recorded.header.headless;
    boot.ads = recorded.header.ads;
    boot.replay = options.replay;
    boot.dataDir = throwaway.path().string();
    engine::Runtime runtime;
    engine::SetErrorEcho(true);
    engine::SetLogEcho(false);
    app::CatchInterrupts(runtime);
    if (!app::Boot(runtime, boot, error)) {
        std::cerr << "ronin: " << error << "\n";
        return app::kExitError;
    }
    std::cout << "replay: " << options.replay << " (" << recorded.header.mode << ")\n";
    replay::PrepareStart(runtime, recorded.header);
    // A game played in the window had the window's ad screen and notice line from its start.
    const bool window = !recorded.header.headless;
    // A recorded script's commands are run by a driver of their own, made when the first comes.
    std::unique_ptr<driver::Driver> commands;
    // The replayer's callbacks refer to the runtime and to `commands`, both declared earlier and
    // so destroyed later. The first callback repeats what Run does for a window game: start the
    // scene, then add the ad screen and the notice line. Change the two together, or a window
    // recording will start from a different state here.
    replay::Replayer replayer(
        runtime, recorded,
        [window](engine::Runtime& rt, const std::string& scene) {
            app::StartScene(rt, scene);
            if (!window) return;
            content::EnsureAdScreen(rt);
            content::EnsureNoticeLine(rt);
        },
        std::cout,
        [&runtime, &commands](const std::vector<std::string>& words) {
            if (!commands) commands = std::make_unique<driver::Driver>(runtime, std::cout);
            commands->Act(words);
        });
    if (options.watchReplay) {
        app::WindowOptions view;
        view.quality = options.quality;
        // The same Step drives both ways of replaying: the window is handed it as a callback,
        // while the loop below calls it back to back. The quality chosen for watching reaches only
        // the window's options.
        view.replayStep = [&replayer] { return replayer.Step(); };
        // A window that fails is an error whatever the replayer found, so its status is not asked
        // for on this path.
        if (app::RunWindow(runtime, view) != 0) return app::kExitError;
    } else {
        // The step itself is taken in the condition, so the body is empty. The loop ends when Step
        // returns false or, after a step that returned true, when an interruption has come in.
        while (replayer.Step() && !app::Interruption()) {
        }
    }
    return app::Finish(runtime, replayer.Status(), std::cerr);
}

}  // namespace

// Settles the options first, then boots, then hands over to one mode. The order matters: the
// display check can rewrite the options, the data directory must be chosen before Boot reads it,
// and recording starts before a mode begins to play. It is kept apart from main so that the
// runtime and the throwaway directory are destroyed before main raises a caught signal.
int Run(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "ronin: " << error << " (ronin --help lists the options)\n";
        return 2;
    }
    if (options.version) {
        std::cout << "ronin " RONIN_VERSION "\n";
        return 0;
    }
    // A replay leaves here, before a data directory is picked or a recorder started, so replaying
    // never records over anything or opens the player's store.
    if (!options.replay.empty()) return RunReplay(options);
    // Declared first, removed last: after the runtime has closed the store in it.
    app::ThrowawayDataDir throwaway;
    engine::Runtime runtime;
    // Built this early because --help prints its command list. It is connected to the game only
    // when a script is about to run.
    driver::Driver scriptDriver(runtime, std::cout);
    if (options.help) {
        std::cout << kUsage << "\nscript commands:\n" << scriptDriver.Help();
        return 0;
    }
    // Frame timing needs GL, not a display: without one it draws offscreen.
    if (options.benchFrames > 0 && !app::DisplayAvailable())
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Nothing to show the game on: rather than run unseen, the bot plays level 1 and says
    // how it goes, a line a second.
    bool demo = false;
    if (!options.headless && options.benchFrames == 0 && !app::DisplayAvailable()) {
        std::cerr << "ronin: no display found; the bot plays level 1 headless instead (ronin "
                     "--headless to run the game without a window, --help for more)\n";
        // The demo replaces only a plain start. Asking for a screenshot, a size or full screen
        // means a window is wanted, so those end with an error rather than being dropped silently.
        if (options.screenshot.empty() && !options.windowSize && !options.fullscreen) {
            // Changing the options here, before the checks below, makes the demo behave as an
            // autoplay run throughout: it gets a fresh data directory unless one is named, keeps
            // no window replay, and shows no error window.
            options.headless = options.autoplay = demo = true;
            options.level = 1;
        } else {
            std::cerr << "ronin: --screenshot, --window and --fullscreen need a display\n";
            return 2;
        }
    }
    // Refused before anything is kept, so the next start does not try it again.
    if (options.windowSize && !options.headless && options.benchFrames == 0)
        if (const std::string why =
                app::WindowSizeProblem(options.windowWidth, options.windowHeight);
            !why.empty()) {
            std::cerr << "ronin: --window " << options.windowWidth << "x" << options.windowHeight
                      << ": " << why << "\n";
            return app::kExitError;
        }
    if (options.autoplay || !options.script.empty() || options.benchFrames > 0) {
        const char* env = std::getenv("RONIN_DATA_DIR");
        // A fresh directory is made only when neither the option nor the variable names one. A
        // variable set to nothing counts as unset, so when the else branch falls back on `env` it
        // is known to be non-null and non-empty.
        if (options.dataDir.empty() && !(env && *env)) {
            if (!throwaway.Make(error)) {
                std::cerr << "ronin: " << error << "\n";
                return 2;
            }
            // Written back into the options so that Boot opens its store there.
            options.dataDir = throwaway.path().string();
            std::cout << "data dir " << options.dataDir
                      << " (fresh, removed at exit; --data-dir DIR to keep one)" << std::endl;
        } else {
            std::cout << "data dir "
                      << (options.dataDir.empty() ? std::string(env) : options.dataDir) << "\n";
        }
    }
    // The window keeps the last games' replays, so a fault a player meets can be seen again.
    size_t recordLimit = 0;
    // Only an ordinary window game gets a kept replay. A file named with --record is left as given
    // and its limit stays 0; benches, screenshots and headless runs keep nothing unless asked.
    if (options.record.empty() && !options.headless && options.benchFrames == 0 &&
        options.screenshot.empty()) {
        const std::filesystem::path replays =
            (options.dataDir.empty() ? engine::Store::DataDirectory()
                                     : std::filesystem::path(options.dataDir)) /
            "replays";
        options.record = replay::NextKeptReplay(replays, error).string();
        // Failing to find a place for the replay does not stop the game: the path stays empty, so
        // the recorder below is never started.
        if (options.record.empty()) std::cerr << "ronin: no replay of this game: " << error << "\n";
        recordLimit = replay::kKeptReplayBytes;
    }
    // Headless, nobody sees a window: a failing store or a broken table must reach stderr
    // even when the log echo is off.
    if (options.headless) engine::SetErrorEcho(true);
    app::CatchInterrupts(runtime);
    if (!app::Boot(runtime, options, error)) {
        std::cerr << "ronin: " << error << "\n";
        // A player who started the game from a menu sees no stderr.
        if (!options.headless && options.benchFrames == 0) app::ShowStartError(error);
        return app::kExitError;
    }
    // A scene the build does not have would leave the run on no scene at all.
    if (!options.scene.empty() && runtime.SceneIndex(options.scene) < 0) {
        std::cerr << "ronin: --scene " << options.scene << ": no such scene; the build has";
        // The first name follows a space and the later ones a comma, so the list continues the
        // sentence begun above.
        for (int i = 0; i < runtime.SceneCount(); ++i)
            std::cerr << (i ? ", " : " ") << runtime.SceneName(i);
        std::cerr << "\n";
        return app::kExitError;
    }
    // Started once the scene name is known to be good and before any of the modes below begins to
    // play. The label is made from the options as they now stand, so a demo recorded with --record
    // and no other bot flags reads "autoplay --level 1".
    if (!options.record.empty() &&
        !replay::Recorder::Start(
            runtime, {options.record, ModeOf(options), options.headless, options.ads, recordLimit},
            error)) {
        std::cerr << "ronin: " << error << "\n";
        return app::kExitError;
    }
    // Every mode ends through the one exit policy.
    auto finish = [&](int status) { return app::Finish(runtime, status, std::cerr); };

    // From here the first mode that matches returns, in the order bench, script, autoplay, plain
    // headless, window. A later mode's options have no effect once an earlier one is chosen.
    if (options.benchFrames > 0) {
        engine::SetLogEcho(false);
        app::FrameBenchOptions bench;
        bench.frames = options.benchFrames;
        // Zero means no level was given, so the bench falls back on level 20.
        bench.level = options.level > 0 ? options.level : 20;
        bench.scene = options.scene;
        // Size and quality are assigned only when given, which leaves the bench's own defaults
        // standing otherwise.
        if (options.windowSize) {
            bench.width = options.windowWidth;
            bench.height = options.windowHeight;
        }
        if (options.quality) bench.quality = *options.quality;
        bench.screenshot = options.screenshot;
        return finish(app::RunFrameBench(runtime, bench, std::cout));
    }
    if (!options.script.empty()) {
        app::ConnectDriver(scriptDriver);
        return finish(scriptDriver.RunFile(options.script));
    }
    // PaceDemo takes its start time when called, so it comes after Boot. Called earlier, the
    // loading time would count as lag, and the first seconds of play would rush by unslept to make
    // it up.
    if (demo) PaceDemo(runtime, std::cout);
    if (options.autoplay) {
        engine::SetLogEcho(false);  // the bot's table is the output
        if (options.secondPath)
            return finish(app::RunSecondPath(runtime, options.clumsy, std::cout));
        // A campaign is given zero for both level and character, so only --clumsy carries over
        // from the bot's options.
        if (options.campaign)
            return finish(app::RunCampaign(runtime, {0, 0, options.clumsy}, std::cout));
        const app::BotOptions bot{options.level, options.character, options.clumsy,
                                  options.lastLevel};
        if (options.balance) return finish(app::RunBalance(runtime, bot, std::cout));
        return finish(app::RunAutoplay(runtime, bot, std::cout));
    }
    if (options.headless) return finish(RunHeadless(runtime, options.seconds, options.scene));

    // The same three calls, in the same order, as the scene callback in RunReplay makes for a
    // window recording.
    app::StartScene(runtime, options.scene);
    content::EnsureAdScreen(runtime);
    content::EnsureNoticeLine(runtime);
    app::WindowOptions window;
    window.screenshot = options.screenshot;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    // The setting has three states: 1 is on, 0 is off, and a negative value means not given. Here,
    // where a screenshot would use it, not given counts as on; further down it leaves the kept
    // setting alone.
    window.vsync = options.vsync != 0;
    window.quality = options.quality;
    // A player's window opens as it was left, unless the command line says otherwise; a
    // screenshot is taken at the size asked for and changes nothing kept.
    if (options.screenshot.empty()) {
        // Loads what was kept, overwrites only what the command line names, saves the result and
        // opens the window with it. With 1280x720 and vsync off kept, --window 1600x900 saves the
        // new size and leaves vsync off. The full-screen option can only switch the kept value on.
        engine::Store& store = engine::Store::Of(runtime);
        app::WindowSettings kept = app::WindowSettings::Load(store);
        if (options.windowSize) {
            kept.width = options.windowWidth;
            kept.height = options.windowHeight;
        }
        if (options.fullscreen) kept.fullscreen = true;
        if (options.vsync >= 0) kept.vsync = options.vsync == 1;
        kept.Save(store);
        window.width = kept.width;
        window.height = kept.height;
        window.fullscreen = kept.fullscreen;
        window.vsync = kept.vsync;
        // Set only on this path, so a screenshot's window leaves the kept settings as they were.
        window.keepSettings = true;
    }
    window.screenshotFrame = options.screenshotFrame;
    window.quitAfterScreenshot = !options.screenshot.empty();
    return finish(app::RunWindow(runtime, window));
}

int main(int argc, char** argv) {
    // By the time this returns, all of Run's locals are gone: the runtime is closed and a
    // throwaway directory removed. Ending by a signal runs no destructors, so nothing that needs
    // cleaning up should live in main.
    const int status = Run(argc, argv);
    // Interrupted: cleaned up as at any end, what was printed out, the process ends as the
    // signal would have.
    std::cout.flush();
    app::RaiseInterruption();
    return status;
}
