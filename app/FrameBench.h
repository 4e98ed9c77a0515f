#pragma once
#include <ostream>
#include <string>

#include "app/render/Quality.h"
#include "engine/core/Runtime.h"

namespace app {

struct FrameBenchOptions {
    int frames = 600;
    int level = 20;
    // Empty: level `level`'s fight. "Scene1": the world with its spawners' enemies round the
    // hero; "Scene2": the boss's arena, reached through the passage, while his ring burns.
    std::string scene;
    int width = 1280, height = 720;
    Quality quality = Quality::High;
    std::string screenshot;  // PNG of the last frame; empty: none
};

// Renders `frames` frames of a fight as fast as it can into an offscreen GL context (or a
// window when a display is named): the enemies pulled round the hero, the hero slashing,
// health topped up so nobody dies. Each frame is one 1/60 s step, the draw and a finish of
// the GL work; after each, a full-screen reference fill is drawn and finished, so the frame's
// cost reads as so many fills of this GPU at this size. Then a shorter run times each pass
// on its own. Prints the mean, median and 99th percentile frame time, the cost in fills, the
// renderer's own share (Draw without the finish), the passes, draw calls and peak resident
// memory. 0 on success; 1 (one line on stderr) when GL or the scene cannot start.
int RunFrameBench(engine::Runtime& runtime, const FrameBenchOptions& options, std::ostream& out);

}  // namespace app
