/*
 * Turns the command line into an Options in two stages. The loop reads the words from left to
 * right and checks each value on its own; the tests after it judge the combination, so the order
 * of the flags does not matter to them. The first problem found ends the parse with its message in
 * `error`. Later tests lean on earlier ones having passed, so moving one can change what gets
 * through.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The whole text must be the number: "12x" stops early and is refused, as are an empty text, a
// leading "+" and a value too big for T. `out` may still have been written when this returns
// false, as "12x" leaves 12 in it.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// "all" (0), a level N, or a run of them "A-B" (last B; 0 for one level).
bool ReadLevels(const std::string& text, int& first, int& last) {
    // "7" gives 7 and 0, "3-5" gives 3 and 5. "5-3" is refused because the run goes backwards,
    // "-3" because nothing stands before the dash, and "0" because level numbers start at 1; 0 is
    // kept for "all".
    first = last = 0;
    if (text == "all") return true;
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return ReadNumber(text, first) && first >= 1;
    return ReadNumber(text.substr(0, dash), first) && ReadNumber(text.substr(dash + 1), last) &&
           first >= 1 && last >= first;
}

}  // namespace

// Fields are written as the words are read, so after a false return `options` may be partly
// filled. A flag given twice keeps its later value, except --ads, which collects.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string text;
        auto value = [&] {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Steps past the value, so the loop does not take it for a flag next; the word is
            // accepted whatever it looks like.
            text = args[++i];
            return true;
        };
        auto bad = [&](const char* what) {
            error = arg + " needs " + what + ", not '" + text + "'";
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            if (!value()) return false;
            options.script = text;
            options.headless = true;
        } else if (arg == "--record") {
            if (!value()) return false;
            options.record = text;
        } else if (arg == "--replay") {
            if (!value()) return false;
            options.replay = text;
        } else if (arg == "--data-dir") {
            if (!value()) return false;
            options.dataDir = text;
        } else if (arg == "--ads") {
            if (!value()) return false;
            options.ads.push_back(text);
        } else if (arg == "--seconds") {
            if (!value()) return false;
            // nan and inf read as floats; neither is a length of run.
            if (!ReadNumber(text, options.seconds) || !std::isfinite(options.seconds) ||
                options.seconds < 0 || options.seconds > 1e9f)
                return bad("a number from 0 to 1e9");
        } else if (arg == "--autoplay") {
            options.autoplay = options.headless = true;
        } else if (arg == "--level") {
            if (!value()) return false;
            if (!ReadLevels(text, options.level, options.lastLevel))
                return bad("a level number, a run of them (3-5) or all");
        } else if (arg == "--character") {
            if (!value()) return false;
            if (!ReadNumber(text, options.character) || options.character < 0 ||
                options.character > 6)
                return bad("0..6");
        } else if (arg == "--clumsy") {
            options.clumsy = true;
        } else if (arg == "--second-path") {
            options.secondPath = true;
        } else if (arg == "--scene") {
            if (!value()) return false;
            options.scene = text;
        } else if (arg == "--campaign") {
            options.campaign = true;
        } else if (arg == "--balance") {
            options.balance = true;
        } else if (arg == "--bench-frames") {
            if (!value()) return false;
            if (!ReadNumber(text, options.benchFrames) || options.benchFrames < 1)
                return bad("a frame count ≥ 1");
        } else if (arg == "--screenshot") {
            if (!value()) return false;
            options.screenshot = text;
        } else if (arg == "--screenshot-frame") {
            if (!value()) return false;
            if (!ReadNumber(text, options.screenshotFrame) || options.screenshotFrame < 1)
                return bad("a frame number ≥ 1");
        } else if (arg == "--window") {
            // Alone it watches a --replay: a window of the replay's own size.
            if (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0) {
                // The next word, if there is one, is itself a flag and is left for the next round:
                // "--window --replay f" sets this and then reads --replay. Calling value() here
                // would swallow it.
                options.watchReplay = true;
                continue;
            }
            if (!value()) return false;
            const size_t x = text.find('x');
            if (x == std::string::npos || !ReadNumber(text.substr(0, x), options.windowWidth) ||
                !ReadNumber(text.substr(x + 1), options.windowHeight) || options.windowWidth < 64 ||
                options.windowHeight < 64)
                return bad("a size WxH, both at least 64");
            options.windowSize = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--vsync") {
            if (!value()) return false;
            if (text != "on" && text != "off") return bad("on or off");
            // Both answers differ from the default -1, which lets the tests below tell "off" from
            // not given.
            options.vsync = text == "on" ? 1 : 0;
        } else if (arg == "--quality") {
            if (!value()) return false;
            // An unknown word gives an empty optional, the same state as no --quality at all, so
            // it is refused at once.
            options.quality = ParseQuality(text);
            if (!options.quality) return bad("low, medium or high");
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // From here on an option counts as given when its field differs from its default, so
    // "--character 0" reads the same as no --character.
    if (options.benchFrames > 0 &&
        (options.character != 0 || options.clumsy || options.secondPath || options.campaign ||
         options.balance || options.autoplay || options.lastLevel != 0)) {
        error =
            "--bench-frames takes one --level or --scene (and the window's --window, --quality)";
        return false;
    }
    if (options.benchFrames > 0 && options.level != 0 && !options.scene.empty()) {
        error = "--bench-frames films a level (--level) or a scene (--scene), not both";
        return false;
    }
    // The exception for a timed level covers the whole list, yet lets only --level through,
    // because the first test has already refused the others beside --bench-frames. So
    // "--bench-frames 100 --level 5" passes, while "--level 5" alone does not.
    if ((options.level != 0 || options.character != 0 || options.clumsy || options.secondPath ||
         options.campaign || options.balance) &&
        !options.autoplay && !(options.benchFrames > 0 && options.level != 0)) {
        error =
            "--level, --character, --clumsy, --second-path, --campaign and --balance go with "
            "--autoplay (--level also with --bench-frames)";
        return false;
    }
    // Each half of these would be ignored: refused rather than half done.
    const bool machine = options.autoplay || !options.script.empty();
    if (options.autoplay && !options.script.empty()) {
        error = "--autoplay and --script each run the game their own way: give one";
        return false;
    }
    if ((options.headless || machine) && (!options.screenshot.empty() || options.windowSize ||
                                          options.fullscreen || options.vsync >= 0)) {
        error =
            "--screenshot, --window, --fullscreen and --vsync are for the window: not with "
            "--headless, --script or --autoplay";
        return false;
    }
    if (options.watchReplay && options.replay.empty()) {
        error = "--window needs a size WxH (alone it goes with --replay)";
        return false;
    }
    if (!options.replay.empty() &&
        (options.windowSize || options.fullscreen || options.vsync >= 0)) {
        error =
            "--replay is watched in a window with --window alone (no size, full screen or vsync)";
        return false;
    }
    if (!options.replay.empty() &&
        (machine || options.benchFrames > 0 || !options.record.empty() || !options.ads.empty() ||
         !options.scene.empty() || options.seconds >= 0 || !options.screenshot.empty())) {
        error =
            "--replay plays what its file holds: no other mode, --record, --ads, --scene, "
            "--seconds or --screenshot";
        return false;
    }
    if (!options.record.empty() && options.benchFrames > 0) {
        error = "--bench-frames times drawing, there is no game to --record";
        return false;
    }
    // --autoplay is certain here, as --campaign without it was refused above. --clumsy is not in
    // the list and may go along.
    if (options.campaign && (options.level != 0 || options.character != 0 || options.secondPath)) {
        error =
            "--campaign chooses levels and characters on the screens: no --level, --character "
            "or --second-path";
        return false;
    }
    // --level is left out on purpose of this list: it narrows which levels the table covers.
    if (options.balance && (options.character != 0 || options.campaign || options.secondPath)) {
        error =
            "--balance plays every character on the levels: no --character, --campaign or "
            "--second-path";
        return false;
    }
    return true;
}

}  // namespace app
