/*
 * Keeps the window's size and flags as integers in the settings store, and judges a requested size
 * against a display. Load checks fixed limits only, so a size it accepts can still fail
 * SizeProblem, which is given the display.
 */
#include "app/window/WindowSettings.h"

#include <string_view>

#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"

namespace app {

namespace {

void Put(engine::Store& store, std::string_view key, int value) {
    // A missing key is written even if GetInt's fallback equals the value, so the store ends up
    // holding it.
    if (store.HasKey(key) && store.GetInt(key) == value) return;
    store.SetInt(key, value);
}

}  // namespace

WindowSettings WindowSettings::Load(const engine::Store& store) {
    WindowSettings s;
    const int width = store.GetInt(StoreKeys::WindowWidth, s.width);
    const int height = store.GetInt(StoreKeys::WindowHeight, s.height);
    // A hand-edited, broken or unreadably small size falls back whole: half of one is no
    // window.
    if (width >= kMinWidth && height >= kMinHeight && width <= 16384 && height <= 16384) {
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

std::string WindowSettings::SizeProblem(glm::ivec2 size, glm::ivec2 display) {
    const auto text = [](glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); };
    if (size.x > display.x || size.y > display.y)
        return "larger than the display's " + text(display);
    // Must precede the minimum check: on an 800x600 display, 800x600 passes here, 700x500 goes on
    // to be refused as too small, and 960x540 was already too large.
    if (size == display) return {};
    if (size.x < kMinWidth || size.y < kMinHeight)
        return "smaller than " + text({kMinWidth, kMinHeight}) +
               ", below which the text is too small to read";
    return {};
}

}  // namespace app
