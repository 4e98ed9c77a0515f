// ronin: the game in a window, or headless on a fixed clock (scripts, autoplay).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Setup.h"
#include "app/driver/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ads/PersistentObjects.h"

namespace {

const char* kUsage =
    "usage: ronin [--headless] [--script FILE] [--data-dir DIR] [--seconds S] [--ads K=V,...]\n"
    "\n"
    "  --headless        no window: the game runs on a fixed 1/60 s clock, nothing sleeps\n"
    "  --script FILE     run an automation script (implies --headless); exit 0 when every\n"
    "                    expect held, 1 at the first failed expect, 2 at a bad line\n"
    "  --data-dir DIR    where the settings store lives (default $RONIN_DATA_DIR, else\n"
    "                    $XDG_DATA_HOME/ronin, else ~/.local/share/ronin)\n"
    "  --seconds S       headless without a script: run S seconds of game clock, then stop\n"
    "  --ads K=V,...     simulated ad network: fill=0|1, fill.banner=, fill.interstitial=,\n"
    "                    fill.rewarded=, delay=S, video=watch-to-end|close-early|manual,\n"
    "                    interstitialClose=S (see content/data/adnet.json)\n"
    "  --help            this text\n";

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "ronin: " << error << "\n" << kUsage;
        return 2;
    }
    engine::Runtime runtime;
    driver::Driver scriptDriver(runtime, std::cout);
    if (options.help) {
        std::cout << kUsage << "\nscript commands:\n" << scriptDriver.Help();
        return 0;
    }
    if (!app::SetUpRuntime(runtime, options, error)) {
        std::cerr << "ronin: " << error << "\n";
        return 1;
    }

    scriptDriver.SetSceneSetUp([](engine::Runtime& rt) { EnsurePersistentAdObjects(rt); });
    if (!options.script.empty()) return scriptDriver.RunFile(options.script);

    if (runtime.SceneCount() == 0) {
        std::cout << "ronin: the engine runs, but no game scenes are built yet; nothing to show.\n";
        return 0;
    }
    return 0;
}
