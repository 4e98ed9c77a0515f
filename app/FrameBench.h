#pragma once
#include <ostream>
#include <string>

#include "engine/core/Runtime.h"

namespace app {

struct FrameBenchOptions {
    int frames = 600;
    int level = 20;
    int width = 1280, height = 720;
    std::string screenshot;  // PNG of the last frame; empty: none
};

// Renders `frames` frames of a level's fight as fast as it can into an offscreen GL context
// (or a window when a display is named): the level's enemies pulled round the hero, the hero
// slashing, health topped up so nobody dies. Each frame is one 1/60 s step, the draw and a
// finish of the GL work. Prints the mean, median and 99th percentile frame time, the
// renderer's own share (Draw without the finish), draw calls and peak resident memory.
// 0 on success; 1 (one line on stderr) when GL cannot start.
int RunFrameBench(engine::Runtime& runtime, const FrameBenchOptions& options, std::ostream& out);

}  // namespace app
