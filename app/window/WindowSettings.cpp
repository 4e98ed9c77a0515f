#include "app/window/WindowSettings.h"

#include <string_view>

#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"

namespace app {

namespace {

void Put(engine::Store& store, std::string_view key, int value) {
    if (store.HasKey(key) && store.GetInt(key) == value) return;
    store.SetInt(key, value);
}

}  // namespace

WindowSettings WindowSettings::Load(const engine::Store& store) {
    WindowSettings s;
    const int width = store.GetInt(StoreKeys::WindowWidth, s.width);
    const int height = store.GetInt(StoreKeys::WindowHeight, s.height);
    // A hand-edited or broken size falls back whole: half of one is no window.
    if (width >= kMinSize && height >= kMinSize && width <= 16384 && height <= 16384) {
        s.width = width;
        s.height = height;
    }
    s.fullscreen = store.GetInt(StoreKeys::Fullscreen, 0) != 0;
    s.vsync = store.GetInt(StoreKeys::Vsync, 1) != 0;
    return s;
}

void WindowSettings::Save(engine::Store& store) const {
    Put(store, StoreKeys::WindowWidth, width);
    Put(store, StoreKeys::WindowHeight, height);
    Put(store, StoreKeys::Fullscreen, fullscreen ? 1 : 0);
    Put(store, StoreKeys::Vsync, vsync ? 1 : 0);
}

}  // namespace app
