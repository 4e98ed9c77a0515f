#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Store;
}

namespace app {

// The window as the player left it, kept in the settings store across runs (under the
// StoreKeys window keys). Only the window reads these.
struct WindowSettings {
    // The UI is drawn at the window's size over 1280x720; below this its smallest text (the key
    // hints) would be under 10 pixels tall.
    static constexpr int kMinWidth = 960;
    static constexpr int kMinHeight = 540;

    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;

    // What the store holds, the defaults where it holds nothing usable.
    static WindowSettings Load(const engine::Store& store);
    // Writes only what differs from the store's values.
    void Save(engine::Store& store) const;

    // Why a window of `size` cannot be had on a display of `display` (too large for it, or too
    // small to read), or empty when it can. A display smaller than the minimum takes its own
    // size.
    static std::string SizeProblem(glm::ivec2 size, glm::ivec2 display);
};

}  // namespace app
