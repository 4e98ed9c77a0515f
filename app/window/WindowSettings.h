#pragma once

namespace engine {
class Store;
}

namespace app {

// The window as the player left it, kept in the settings store across runs (under the
// StoreKeys window keys). Only the window reads these.
struct WindowSettings {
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
