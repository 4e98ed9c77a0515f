#include <gtest/gtest.h>

#include <cmath>

#include "app/render/UiViewport.h"

using app::UiViewport;

namespace {

struct FitCase {
    glm::vec2 window;
    float scale;
    glm::vec2 origin;  // from the window's bottom-left
};

TEST(UiViewport, FitsTheReferenceScreenUniformlyAndCentred) {
    const FitCase cases[] = {
        {{1280, 720}, 1.f, {0, 0}},    {{1920, 1080}, 1.5f, {0, 0}},
        {{1920, 720}, 1.f, {320, 0}},   // wider: bands left and right
        {{1280, 1024}, 1.f, {0, 152}},  // taller: bands top and bottom
        {{640, 720}, 0.5f, {0, 180}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const UiViewport v = UiViewport::Fit(c.window);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_FLOAT_EQ(v.origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(v.origin.y, c.origin.y);
    }
}

TEST(UiViewport, WindowPixelsMapToReferencePixelsAndBack) {
    const UiViewport v = UiViewport::Fit({1920, 720});
    // Window y runs down from the top; reference y runs up from the bottom.
    const struct {
        glm::vec2 window, reference;
    } points[] = {
        {{320, 720}, {0, 0}},      // bottom-left of the reference screen
        {{1600, 0}, {1280, 720}},  // top-right
        {{960, 360}, {640, 360}},  // centre
        {{0, 720}, {-320, 0}},     // in the left band: outside the screen
    };
    for (const auto& p : points) {
        const glm::vec2 r = v.ToReference(p.window);
        EXPECT_FLOAT_EQ(r.x, p.reference.x);
        EXPECT_FLOAT_EQ(r.y, p.reference.y);
        const glm::vec2 back = v.ToWindow(r);
        EXPECT_FLOAT_EQ(back.x, p.window.x);
        EXPECT_FLOAT_EQ(back.y, p.window.y);
    }
}

TEST(UiViewport, AnEmptyWindowMapsToNothingBroken) {
    const UiViewport v = UiViewport::Fit({0, 0});
    const glm::vec2 r = v.ToReference({10, 10});
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
}

}  // namespace
