// The automation driver's commands against the real game: a fresh headless run at the level,
// then each line of the input run as a script of its own. No line may crash or hang the game,
// and a line that does not run is an error (exit 2 with its file:line message).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/driver/Driver.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// What one input may ask, so that long but rightful work (a wait of days, hundreds of scene
// loads) does not pass for a hang: `frames` and `seconds` lines are cut down to the frames
// left, lines past the first kLines are not run, nor scene and start lines past kSceneLoads.
constexpr int kFrameBudget = 240;
constexpr int kLines = 100;
constexpr int kSceneLoads = 8;

std::vector<std::string> Words(const std::string& line) {
    std::string error;
    int errorLine = 0;
    auto parsed = driver::ParseScript(line, error, errorLine);
    return parsed.size() == 1 ? std::move(parsed[0].words) : std::vector<std::string>{};
}

std::string WithinBudget(const std::string& line, const std::vector<std::string>& w, int& budget) {
    if (w.size() != 2) return line;
    int frames = 0;
    float seconds = 0.f;
    if (w[0] == "frames" && driver::ParseInt(w[1], frames)) {
    } else if (w[0] == "seconds" && driver::ParseFloat(w[1], seconds) && seconds <= 1e7f) {
        frames = static_cast<int>(seconds / driver::Driver::kFrame);
    } else {
        return line;
    }
    if (frames <= budget) {
        budget -= std::max(frames, 0);
        return line;
    }
    const std::string cut = "frames " + std::to_string(budget);
    budget = 0;
    return cut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SetLogEcho(false);
    const auto dir = fuzz::ScratchDir() / "run";
    std::filesystem::remove_all(dir);
    app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    engine::Runtime runtime;
    std::string error;
    if (!app::Boot(runtime, options, error)) __builtin_trap();
    std::ostringstream out;
    driver::Driver driver(runtime, out);
    app::ConnectDriver(driver);
    if (driver.Run("scene GamePlay", "fuzz") != 0) __builtin_trap();

    int budget = kFrameBudget;
    int loads = 0;
    int count = 0;
    std::istringstream lines{std::string(fuzz::Text(data, size))};
    for (std::string line; std::getline(lines, line) && ++count <= kLines;) {
        const std::vector<std::string> words = Words(line);
        if (!words.empty() && (words[0] == "scene" || words[0] == "start") && ++loads > kSceneLoads)
            continue;
        out.str("");
        const int code = driver.Run(WithinBudget(line, words, budget), "fuzz");
        if (code < 0 || code > 2) __builtin_trap();
        // A line that did not run says why, on its own line.
        if (code != 0 && out.str().rfind("fuzz:1: ", 0) != 0) __builtin_trap();
    }
    return 0;
}
