// ronin: the game in a window, or headless on a fixed clock (scripts, autoplay).
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameBench.h"
#include "app/Options.h"
#include "app/Setup.h"
#include "app/bot/Autoplay.h"
#include "app/bot/Campaign.h"
#include "app/bot/SecondPath.h"
#include "app/driver/Driver.h"
#include "app/window/Window.h"
#include "app/window/WindowSettings.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/state/GlobalClass.h"

namespace {

const char* kUsage =
    "usage: ronin [--headless] [--script FILE] [--autoplay [--level N|all] [--character K] "
    "[--clumsy] [--second-path] [--campaign]]\n"
    "             [--scene NAME] [--data-dir DIR] [--seconds S] [--ads K=V,...] [--screenshot "
    "FILE]\n"
    "             [--bench-frames N [--level L | --scene Scene1|Scene2]] [--window WxH] "
    "[--fullscreen]\n"
    "             [--vsync on|off] [--quality low|medium|high]\n"
    "\n"
    "  (no option)       the game in a window; without a display it runs headless\n"
    "  --headless        no window: the game runs on a fixed 1/60 s clock, nothing sleeps\n"
    "  --script FILE     run an automation script (implies --headless); exit 0 when every\n"
    "                    expect held, 1 at the first failed expect, 2 at a bad line\n"
    "  --autoplay        the bot plays level N (default all twenty) with character K (0..6)\n"
    "                    and prints a line per level; --clumsy plays badly on purpose;\n"
    "                    --campaign plays all twenty from the consent screen through the\n"
    "                    game's screens, buying characters and skins on the way\n"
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
    "  --window WxH      the window's size in pixels (default: as last time, else 1280x720)\n"
    "  --fullscreen      the window fills the screen (F11 or Alt+Enter toggles it; kept)\n"
    "  --vsync on|off    wait for the display's refresh (default: as last time, else on)\n"
    "  --quality Q       low, medium or high: shadows, particles, the ground's detail and the\n"
    "                    world's resolution (default: as last time, else measured at the\n"
    "                    first start; kept); a screenshot without it is taken at high\n"
    "  --help            this text\n"
    "\n"
    "The game's content (data tables, music) is read from $RONIN_CONTENT_DIR, else content/\n"
    "beside the executable, else ../share/ronin/content (an installed game), else the source\n"
    "tree it was built from.\n";

// The game starts at the consent scene, which makes the run-long objects itself; another
// starting scene (--scene) gets them as the consent scene would have made them.
void StartFirstScene(engine::Runtime& runtime, const std::string& scene) {
    if (scene.empty()) {
        runtime.LoadSceneNow(runtime.SceneName(0));
        return;
    }
    content::EnsurePersistentAdObjects(runtime);
    runtime.LoadSceneNow(scene);
}

// Play went on while the store could not be written (a full disk, a file another program
// held); what is still unsaved once play is over makes the run an error.
int SavedOrError(engine::Runtime& runtime, int status) {
    engine::Store& store = engine::Store::Of(runtime);
    if (store.Flush()) return status;
    std::cerr << "ronin: settings store " << store.File().string()
              << " could not be saved: the progress since its last save is lost\n";
    return 2;
}

int RunHeadless(engine::Runtime& runtime, float seconds, const std::string& scene) {
    constexpr float kFrame = 1.f / 60.f;
    StartFirstScene(runtime, scene);
    const long frames = seconds < 0 ? -1 : std::lround(seconds / kFrame);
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
    auto pace = std::make_shared<Pace>();
    runtime.AddSystem(engine::Phase::Late, [&runtime, &out, pace] {
        pace->played += runtime.Time().realDeltaTime;
        std::this_thread::sleep_until(pace->start + std::chrono::duration<double>(pace->played));
        if (int(pace->played) <= pace->reported) return;
        pace->reported = int(pace->played);
        out << "demo: " << pace->reported << " s, " << GlobalClass::EnemyCounter << " of "
            << GlobalClass::TotalEnemies << " enemies down\n"
            << std::flush;
    });
}

// Machines (the bot, scripts) must not play on the player's own save: unless a data dir is
// named they get a fresh one, removed when the run ends.
class ThrowawayDataDir {
  public:
    bool Make(std::string& error) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ronin-run-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            error = "cannot make a data directory in " +
                    std::filesystem::temp_directory_path().string() + ": name one with --data-dir";
            return false;
        }
        path_ = tmpl;
        return true;
    }
    ~ThrowawayDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "ronin: " << error << " (ronin --help lists the options)\n";
        return 2;
    }
    engine::Runtime runtime;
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
        if (options.screenshot.empty() && !options.windowSize && !options.fullscreen) {
            options.headless = options.autoplay = demo = true;
            options.level = 1;
        } else {
            std::cerr << "ronin: --screenshot, --window and --fullscreen need a display\n";
            return 2;
        }
    }
    ThrowawayDataDir throwaway;
    if (options.autoplay || !options.script.empty() || options.benchFrames > 0) {
        const char* env = std::getenv("RONIN_DATA_DIR");
        if (options.dataDir.empty() && !(env && *env)) {
            if (!throwaway.Make(error)) {
                std::cerr << "ronin: " << error << "\n";
                return 2;
            }
            options.dataDir = throwaway.path().string();
            std::cout << "data dir " << options.dataDir
                      << " (fresh, removed at exit; --data-dir DIR to keep one)\n";
        } else {
            std::cout << "data dir "
                      << (options.dataDir.empty() ? std::string(env) : options.dataDir) << "\n";
        }
    }
    // Headless, nobody sees a window: a failing store or a broken table must reach stderr
    // even when the log echo is off.
    if (options.headless) engine::SetErrorEcho(true);
    if (!app::SetUpRuntime(runtime, options, error)) {
        std::cerr << "ronin: " << error << "\n";
        // A player who started the game from a menu sees no stderr.
        if (!options.headless && options.benchFrames == 0) app::ShowStartError(error);
        return 2;
    }
    content::RegisterScenes(runtime);

    if (options.benchFrames > 0) {
        engine::SetLogEcho(false);
        app::FrameBenchOptions bench;
        bench.frames = options.benchFrames;
        bench.level = options.level > 0 ? options.level : 20;
        bench.scene = options.scene;
        if (options.windowSize) {
            bench.width = options.windowWidth;
            bench.height = options.windowHeight;
        }
        if (options.quality) bench.quality = *options.quality;
        bench.screenshot = options.screenshot;
        return app::RunFrameBench(runtime, bench, std::cout);
    }
    if (!options.script.empty()) {
        scriptDriver.SetSceneSetUp(
            [](engine::Runtime& rt) { content::EnsurePersistentAdObjects(rt); });
        const int status = scriptDriver.RunFile(options.script);
        // The script passed, but what it saved did not reach the disk: that is no pass.
        return SavedOrError(runtime, status);
    }
    if (demo) PaceDemo(runtime, std::cout);
    if (options.autoplay) {
        engine::SetLogEcho(false);  // the bot's table is the output
        if (options.secondPath)
            return SavedOrError(runtime, app::RunSecondPath(runtime, options.clumsy, std::cout));
        if (options.campaign) return app::RunCampaign(runtime, {0, 0, options.clumsy}, std::cout);
        return app::RunAutoplay(runtime, {options.level, options.character, options.clumsy},
                                std::cout);
    }
    if (options.headless)
        return SavedOrError(runtime, RunHeadless(runtime, options.seconds, options.scene));

    runtime.SetDeterministicLoads(false);
    StartFirstScene(runtime, options.scene);
    content::EnsureAdScreen(runtime);
    app::WindowOptions window;
    window.screenshot = options.screenshot;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync != 0;
    window.quality = options.quality;
    // A player's window opens as it was left, unless the command line says otherwise; a
    // screenshot is taken at the size asked for and changes nothing kept.
    if (options.screenshot.empty()) {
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
        window.keepSettings = true;
    }
    window.screenshotFrame = options.screenshotFrame;
    window.quitAfterScreenshot = !options.screenshot.empty();
    return SavedOrError(runtime, app::RunWindow(runtime, window));
}
