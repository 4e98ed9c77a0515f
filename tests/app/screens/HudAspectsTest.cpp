// The level's HUD drawn in windows of three shapes: the controls at the window's own corners
// (not on a 16:9 box in the middle), in their own colours, for a person to compare as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/render/Renderer.h"
#include "app/render/UiViewport.h"
#include "app/window/GlSurface.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/Store.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"
#include "tests/app/screens/OffscreenGame.h"

namespace {

constexpr glm::ivec2 kSurface{1280, 720};

TEST(HudAspects, TheCornerControlsAreDrawnAtTheWindowsCornersAtEveryAspect) {
    OffscreenGame game;
    std::string error;
    ASSERT_TRUE(game.Open(kSurface, error)) << error;
    engine::Runtime& runtime = game.runtime;

    engine::Store::Of(runtime).SetInt("LevelNo", 1);
    ASSERT_TRUE(runtime.LoadSceneNow("GamePlay"));
    auto& input = runtime.GetService<engine::Input>();
    runtime.Step(1.f / 60.f);
    input.SetKey("return", true);  // the objective's start: the HUD alone
    runtime.Step(1.f / 60.f);
    input.SetKey("return", false);
    for (int i = 0; i < 10; ++i) runtime.Step(1.f / 60.f);

    const auto widget = [&](const char* path) {
        const engine::SceneObject* o = runtime.Find(path);
        const ui::Widget* w = o ? o->Get<ui::Widget>() : nullptr;
        EXPECT_NE(w, nullptr) << path;
        return w;
    };
    const ui::Widget* attack =
        widget("UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton");
    const ui::Widget* pause = widget("UI Root/Camera/Anchor-TopRight/PauseBtn");
    const ui::Widget* health = widget("UI Root/Camera/Anchor-TopLeft/Panel/Health");
    ASSERT_TRUE(attack && pause && health);

    const struct {
        const char* name;
        glm::ivec2 window;
    } shapes[] = {{"hud-4x3", {960, 720}}, {"hud-16x9", {1280, 720}}, {"hud-21x9", {1280, 548}}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const glm::ivec2 size = shape.window;
        const app::UiViewport fit = app::UiViewport::Fit(glm::vec2(size));
        runtime.GetService<ui::UiScreen>().size = fit.screen;
        game.renderer.Draw(runtime, size);
        const std::vector<uint8_t> rgba = app::ReadPixels(size);
        std::filesystem::create_directories(RONIN_SCREENS_DIR);
        EXPECT_TRUE(app::SavePng(std::string(RONIN_SCREENS_DIR) + "/" + shape.name + ".png", size,
                                 rgba, error))
            << error;
        // Mean colour over a small square round a window pixel.
        const auto around = [&](glm::vec2 p) {
            glm::vec3 sum{0.f};
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const int x = std::clamp(int(p.x) + dx, 0, size.x - 1);
                    const int y = std::clamp(int(p.y) + dy, 0, size.y - 1);
                    const uint8_t* c = rgba.data() + (size_t(y) * size_t(size.x) + size_t(x)) * 4;
                    sum += glm::vec3(c[0], c[1], c[2]) / 255.f;
                }
            return sum / 49.f;
        };
        const auto expectDrawn = [&](const ui::Widget& w, glm::vec2 within, glm::vec2 corner) {
            const ui::Rect r = w.ScreenRect();
            const glm::vec2 at = fit.ToWindow(r.Center() + within * r.Size() * 0.5f);
            const glm::vec3 drawn = around(at);
            EXPECT_LT(glm::distance(drawn, glm::vec3(w.color)), 0.2f)
                << w.Object().name << " drawn " << drawn.r << "," << drawn.g << "," << drawn.b;
            // As far from its own window corner as the layout puts it from the screen's.
            const glm::vec2 window(size);
            const glm::vec2 fromCorner = glm::abs(fit.ToWindow(r.Center()) - corner * window);
            const glm::vec2 up{corner.x, 1.f - corner.y};  // the same corner, y up
            const glm::vec2 laidOut = glm::abs(r.Center() - up * fit.screen) * fit.scale;
            EXPECT_NEAR(fromCorner.x, laidOut.x, 1.f) << w.Object().name;
            EXPECT_NEAR(fromCorner.y, laidOut.y, 1.f) << w.Object().name;
            EXPECT_LT(fromCorner.x, 0.25f * window.x) << w.Object().name << " hugs its side";
        };
        // Corners in window pixels, y down: (1, 1) is the bottom right.
        expectDrawn(*attack, {0.55f, -0.45f}, {1.f, 1.f});  // clear of the sword and the highlight
        expectDrawn(*pause, {-0.6f, 0.6f}, {1.f, 0.f});     // clear of its "II" and key hint
        expectDrawn(*health, {-0.6f, 0.f}, {0.f, 0.f});     // clear of its figures
    }
    runtime.GetService<ui::UiScreen>().size = ui::kReferenceSize;
}

}  // namespace
