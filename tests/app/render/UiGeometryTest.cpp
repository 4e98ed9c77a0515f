#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "app/render/UiGeometry.h"

namespace {

// Round shapes are cut into as few slivers as keep them round to a third of a pixel: a
// small disc in far fewer than it is allowed, a big one in all of them. Each edge's middle
// is where the circle would be, give or take that third.
TEST(UiGeometry, RoundShapesUseTheSegmentsTheirSizeNeedsAndStayRound) {
    const glm::vec2 c{300.f, 200.f};
    const struct {
        float radius;
        int most, fewestExpected, mostExpected;
    } cases[] = {
        {4.f, 32, 6, 12},     // a marker dot
        {20.f, 32, 12, 24},   // a small button's round
        {60.f, 48, 24, 40},   // a stick's ring
        {400.f, 32, 32, 32},  // bigger than the count allowed can keep round: all of them
        {0.1f, 32, 6, 6},     // under a pixel: the least
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.radius);
        std::vector<app::UiVertex> disc;
        app::AppendDisc(disc, c, k.radius, glm::vec4(1.f), k.most);
        const int segments = int(disc.size() / 3);
        EXPECT_GE(segments, k.fewestExpected);
        EXPECT_LE(segments, k.mostExpected);
        float nearest = k.radius;
        for (size_t i = 0; i + 2 < disc.size(); i += 3) {
            EXPECT_EQ(disc[i].position, c) << "a fan from the centre";
            const glm::vec2 a = disc[i + 1].position, b = disc[i + 2].position;
            EXPECT_NEAR(glm::distance(a, c), k.radius, 1e-3f);
            nearest = std::min(nearest, glm::distance((a + b) * 0.5f, c));
        }
        if (segments < k.most) {
            EXPECT_GE(nearest, k.radius - 0.31f) << "still round";
        }

        std::vector<app::UiVertex> ring;
        app::AppendRing(ring, c, k.radius * 0.8f, k.radius, glm::vec4(1.f), k.most);
        EXPECT_EQ(ring.size(), disc.size() * 2) << "a ring takes its outer circle's segments";
    }
}

// A rounded rect's corners are as fine as their radius needs: fewer slivers for a small
// radius, and at any radius its area short of the true one by under a third of a pixel
// along the corners' arcs.
TEST(UiGeometry, ARoundedRectsCornersAreAsFineAsTheirRadiusNeeds) {
    const glm::vec2 size{200.f, 100.f};
    auto drawn = [&](float radius, float* area) {
        std::vector<app::UiVertex> v;
        app::AppendRoundedRect(v, {{0.f, 0.f}, size}, radius, glm::vec4(1.f));
        *area = 0.f;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const glm::vec2 a = v[i + 1].position - v[i].position,
                            b = v[i + 2].position - v[i].position;
            *area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
        }
        return v.size() / 3;
    };
    float area = 0.f;
    EXPECT_LT(drawn(4.f, &area), drawn(40.f, &area));
    for (float r : {4.f, 12.f, 40.f}) {
        SCOPED_TRACE(r);
        drawn(r, &area);
        const float truth = size.x * size.y - (4.f - glm::pi<float>()) * r * r;
        EXPECT_LE(area, truth + 1e-2f);
        EXPECT_GE(area, truth - 0.3f * glm::two_pi<float>() * r);
    }
}

}  // namespace
