#include <gtest/gtest.h>

#include <cmath>

#include "app/render/UiViewport.h"

using app::UiViewport;

namespace {

struct FitCase {
    glm::vec2 window;
    float scale;
    glm::vec2 screen;  // the UI screen in reference pixels
};

TEST(UiViewport, TheTighterSideKeepsTheReferenceLengthAndTheOtherGrows) {
    const FitCase cases[] = {
        {{1280, 720}, 1.f, {1280, 720}},       {{1920, 1080}, 1.5f, {1280, 720}},
        {{2560, 1080}, 1.5f, {1706.67f, 720}},  // 21:9: wider
        {{1024, 768}, 0.8f, {1280, 960}},       // 4:3: taller
        {{640, 720}, 0.5f, {1280, 1440}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const UiViewport v = UiViewport::Fit(c.window);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_NEAR(v.screen.x, c.screen.x, 0.01f);
        EXPECT_NEAR(v.screen.y, c.screen.y, 0.01f);
        // The UI screen covers the window exactly: no bands.
        EXPECT_NEAR(v.screen.x * v.scale, c.window.x, 0.01f);
        EXPECT_NEAR(v.screen.y * v.scale, c.window.y, 0.01f);
    }
}

TEST(UiViewport, WindowPixelsMapToReferencePixelsAndBack) {
    const UiViewport v = UiViewport::Fit({2560, 1080});
    // Window y runs down from the top; reference y runs up from the bottom.
    const struct {
        glm::vec2 window, reference;
    } points[] = {
        {{0, 1080}, {0, 0}},              // bottom-left corner
        {{2560, 0}, {2560 / 1.5f, 720}},  // top-right corner: the widened screen's edge
        {{1280, 540}, {1280 / 1.5f, 360}},
    };
    for (const auto& p : points) {
        const glm::vec2 r = v.ToReference(p.window);
        EXPECT_NEAR(r.x, p.reference.x, 1e-3f);
        EXPECT_NEAR(r.y, p.reference.y, 1e-3f);
        const glm::vec2 back = v.ToWindow(r);
        EXPECT_NEAR(back.x, p.window.x, 1e-3f);
        EXPECT_NEAR(back.y, p.window.y, 1e-3f);
    }
}

TEST(UiViewport, AnEmptyWindowMapsToNothingBroken) {
    const UiViewport v = UiViewport::Fit({0, 0});
    const glm::vec2 r = v.ToReference({10, 10});
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
}

}  // namespace
