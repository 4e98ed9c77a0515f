#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/render/Quality.h"
#include "engine/core/Runtime.h"

namespace app {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-sized, borderless
    bool vsync = true;
    std::string screenshot;    // PNG path; empty: none
    int screenshotFrame = 60;  // taken after this many frames were drawn (1 = the first)
    bool quitAfterScreenshot = false;
    // The player's changes (F11 / Alt+Enter, resizing) go to the settings store, and so does
    // the quality (asked for, else kept, else measured at the first start).
    bool keepSettings = false;
    // Without keepSettings: the quality drawn at (high when not given).
    std::optional<Quality> quality;
    // Watching a replay: each step is this one's (false once it is over) instead of the
    // runtime's, and the player's input is not fed.
    std::function<bool()> replayStep;
};

// Whether a window can be opened here (a display server answers). Prints nothing.
bool DisplayAvailable();

// Why a window of `width`×`height` cannot be had on this display (WindowSettings::SizeProblem),
// or empty when it can, or when no display answers to ask.
std::string WindowSizeProblem(int width, int height);

// Opens the window and runs the game in it until the window is closed or the runtime asks
// to quit: real frame time (at most 0.1 s a frame) → Step → draw → present. Feeds the
// pointer, keys and gamepad to engine::Input and plays sound on the device. Returns the
// runtime's quit status, 0 on a closed window, 1 when the window or GL could not start or
// the screenshot could not be written (one line on stderr).
int RunWindow(engine::Runtime& runtime, const WindowOptions& options);

// A run that cannot start tells the player in a window too, not only on stderr: a message box
// with `message` (which says what to do) until closed. False when no box could be shown.
bool ShowStartError(const std::string& message);

}  // namespace app
