#pragma once

namespace engine {
class Store;
}

namespace app {

// The window as the player left it, kept in the settings store across runs. Only the
// window reads these; the game's own values are named in GlobalClass.
struct WindowSettings {
    static constexpr const char* kFullscreen = "Fullscreen";
    static constexpr const char* kWidth = "WindowWidth";
    static constexpr const char* kHeight = "WindowHeight";
    static constexpr const char* kVsync = "Vsync";
    static constexpr int kMinSize = 64;

    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;

    // What the store holds, the defaults where it holds nothing usable.
    static WindowSettings Load(const engine::Store& store);
    // Writes only what differs from the store's values.
    void Save(engine::Store& store) const;
};

}  // namespace app
