/*
 * Carries the window's size and two flags between the settings store and a plain struct, checking
 * ranges on the way in only.
 */
#include "app/window/WindowSettings.h"

#include "engine/store/Store.h"

namespace app {

namespace {

// The HasKey test comes first so that an absent key is written even if its fallback reading equals
// the value.
void Put(engine::Store& store, const char* key, int value) {
    if (store.HasKey(key) && store.GetInt(key) == value) return;
    store.SetInt(key, value);
}

}  // namespace

WindowSettings WindowSettings::Load(const engine::Store& store) {
    WindowSettings s;
    // An absent key takes the struct's default, so a lone stored width of 900 loads as 900 by 720.
    const int width = store.GetInt(kWidth, s.width);
    const int height = store.GetInt(kHeight, s.height);
    // A hand-edited or broken size falls back whole: half of one is no window.
    if (width >= kMinSize && height >= kMinSize && width <= 16384 && height <= 16384) {
        s.width = width;
        s.height = height;
    }
    s.fullscreen = store.GetInt(kFullscreen, 0) != 0;
    s.vsync = store.GetInt(kVsync, 1) != 0;
    return s;
}

void WindowSettings::Save(engine::Store& store) const {
    Put(store, kWidth, width);
    Put(store, kHeight, height);
    Put(store, kFullscreen, fullscreen ? 1 : 0);
    Put(store, kVsync, vsync ? 1 : 0);
}

}  // namespace app
