#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/render/Quality.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;
    std::string dataDir;
    float seconds = -1;            // headless run length; negative: until the game quits
    std::vector<std::string> ads;  // ad network overrides ("fill=0,delay=2"), in order

    bool autoplay = false;
    int level = 0;      // autoplay: 0 = all twenty
    int lastLevel = 0;  // autoplay: --level A-B plays A to this; 0: level alone
    int character = 0;
    bool clumsy = false;
    bool secondPath = false;  // autoplay: the menu, the world and the boss instead of levels

    std::string scene;      // start at this scene of the build instead of the first
    bool campaign = false;  // autoplay through every screen from the consent screen on
    bool balance = false;   // autoplay: every character on every level, one table

    std::string record;        // write a replay of the run here
    std::string replay;        // play this replay and check it
    bool watchReplay = false;  // --window with no size: the replay is shown at real speed

    int benchFrames = 0;  // > 0: time that many frames of a level fight (--level, default 20)

    std::string screenshot;  // window: PNG of frame `screenshotFrame`, then quit
    int screenshotFrame = 60;
    int windowWidth = 1280, windowHeight = 720;  // the window's size in pixels
    bool windowSize = false;                     // --window was given (else the kept size)
    bool fullscreen = false;                     // --fullscreen (else as last time)
    int vsync = -1;                              // --vsync on|off: 1, 0; -1 as last time
    std::optional<Quality> quality;              // --quality (else as kept, or measured)
};

// Reads the command line; false with `error` set on an unknown flag or a bad value.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace app
