#include <gtest/gtest.h>

#include <array>

#include "app/render/UiViewport.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneFixture.h"

namespace {

using ui::Anchor;

// Corner widgets as the HUD places them (inset from their corner), in windows of three aspects:
// each must sit at its own window corner, not on a centred 16:9 box, and take the press there.
class UiAnchors : public testing_support::SceneFixture {};

TEST_F(UiAnchors, CornerWidgetsHugTheWindowCornersAtEveryAspect) {
    struct Corner {
        Anchor anchor;
        glm::vec2 offset;  // centre from the corner, reference pixels
    };
    constexpr float kInset = 60.f, kSize = 80.f;
    const std::array<Corner, 4> corners{{{Anchor::TopLeft, {kInset, -kInset}},
                                         {Anchor::TopRight, {-kInset, -kInset}},
                                         {Anchor::BottomLeft, {kInset, kInset}},
                                         {Anchor::BottomRight, {-kInset, kInset}}}};
    std::array<ui::Sprite*, 4> widgets{};
    Load([&](engine::Scene& s) {
        engine::SceneObject& root = s.CreateObject("UI Root");
        root.localPosition = {0.f, -1000.f, 0.f};  // the root may sit anywhere
        for (size_t i = 0; i < corners.size(); ++i) {
            engine::SceneObject& o = root.AddChild("Corner" + std::to_string(i));
            widgets[i] = &o.Add<ui::Sprite>();
            widgets[i]->anchor = corners[i].anchor;
            widgets[i]->offset = corners[i].offset;
            widgets[i]->size = {kSize, kSize};
            o.Add<engine::BoxVolume>().size = {kSize, kSize, 1.f};
        }
    });

    for (const glm::vec2 window :
         {glm::vec2{1024, 768}, glm::vec2{1280, 720}, glm::vec2{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        const app::UiViewport fit = app::UiViewport::Fit(window);
        runtime.GetService<ui::UiScreen>().size = fit.screen;
        for (size_t i = 0; i < corners.size(); ++i) {
            const ui::Rect r = widgets[i]->ScreenRect();
            // Window pixels, y down: the corner the widget hangs from.
            const glm::vec2 a = fit.ToWindow(r.min), b = fit.ToWindow(r.max);
            const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
            const float gap = (kInset - kSize * 0.5f) * fit.scale;  // as authored, scaled
            const bool left = corners[i].offset.x > 0, top = corners[i].offset.y < 0;
            EXPECT_NEAR(left ? lo.x : window.x - hi.x, gap, 2.f) << "corner " << i;
            EXPECT_NEAR(top ? lo.y : window.y - hi.y, gap, 2.f) << "corner " << i;

            // A press at the widget as drawn reaches it.
            const glm::vec2 pressed = fit.ToReference((lo + hi) * 0.5f);
            EXPECT_EQ(runtime.GetService<ui::UiSystem>().HitTest(pressed), &widgets[i]->Object())
                << "corner " << i;
        }
    }
}

}  // namespace
