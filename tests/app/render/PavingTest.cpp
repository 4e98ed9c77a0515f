// The grounds' generated pictures: each holds its colour over its mean (so a plain ground at
// low quality is as bright as a paved one), and each meets itself without a seam where it
// repeats (a seam would draw a line across the ground every few metres).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/mat3x3.hpp>

#include "app/render/Grade.h"
#include "app/render/Paving.h"

namespace {

struct Texels {
    const app::PavingPicture& p;
    int At(int x, int y, int channel) const {
        return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + size_t(channel)];
    }
    // Mean difference between column (or row) `a` and `b`, over every channel.
    double Between(bool columns, int a, int b) const {
        const int n = columns ? p.height : p.width;
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(columns ? At(a, i, c) - At(b, i, c) : At(i, a, c) - At(i, b, c));
        return sum / (3.0 * n);
    }
};

TEST(Paving, EachPictureHoldsItsMeanAtHalfAndRepeatsWithoutASeam) {
    for (engine::Paving paving :
         {engine::Paving::Flagstones, engine::Paving::Path, engine::Paving::Sand}) {
        SCOPED_TRACE(int(paving));
        const app::PavingPicture p = app::MakePaving(paving);
        ASSERT_GT(p.width, 0);
        ASSERT_EQ(p.rgba.size(), size_t(p.width) * size_t(p.height) * 4);
        const Texels t{p};
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) sum += t.At(x, y, c);
            EXPECT_NEAR(sum / (double(p.width) * p.height), 127.5, 3.0) << "channel " << c;
        }
        // Across the seam no more change than between two neighbours inside the picture. A
        // picture laid once across its plane (uv from the plane's fraction) repeats only along.
        const bool repeatsAcross = p.uvScale.x == 0.f;
        if (repeatsAcross) {
            const double inside = t.Between(true, p.width / 2, p.width / 2 + 1);
            EXPECT_LT(t.Between(true, p.width - 1, 0), 2.0 * inside + 2.0) << "across";
        }
        const double inside = t.Between(false, p.height / 2, p.height / 2 + 1);
        EXPECT_LT(t.Between(false, p.height - 1, 0), 2.0 * inside + 2.0) << "along";
    }
}

// The ground's pixels are not graded: its picture is, on the ground's colour, and the shader
// multiplies it by the graded light. That must show what grading each lit texel would.
TEST(Paving, GradedPictureTimesGradedLightIsTheGradedLitPaving) {
    const app::PavingPicture p = app::MakePaving(engine::Paving::Flagstones);
    const glm::vec3 base{0.50f, 0.50f, 0.44f};
    const engine::ColorGrade grades[] = {
        {{1.f, 1.f, 1.f}, 1.f, {0.f, 0.f, 0.f}},
        {{1.04f, 1.01f, 0.95f}, 1.2f, {0.f, 0.01f, 0.02f}},  // fuller colours
        {{1.05f, 0.9f, 0.85f}, 0.6f, {0.02f, 0.f, 0.f}},     // drained, a red cast
    };
    const glm::vec3 lights[] = {{0.50f, 0.58f, 0.72f}, {1.35f, 1.37f, 1.4f}, {1.4f, 1.2f, 0.9f}};
    for (const engine::ColorGrade& grade : grades) {
        SCOPED_TRACE(grade.saturation);
        const glm::mat3 m = app::GradeMatrix(grade);
        const std::vector<uint8_t> graded = app::GradedTexels(p, grade, base);
        ASSERT_EQ(graded.size(), p.rgba.size());
        double worst = 0.0;
        for (size_t i = 0; i < p.rgba.size(); i += 4 * 97) {
            const glm::vec3 texel = glm::vec3(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]) / 255.f;
            const glm::vec3 picture = glm::vec3(graded[i], graded[i + 1], graded[i + 2]) / 255.f;
            for (const glm::vec3& light : lights) {
                const glm::vec3 exact = m * (2.f * texel * base * light);
                const glm::vec3 drawn = 2.f * picture * (m * (base * light));
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, double(std::abs(exact[c] - drawn[c])));
            }
        }
        EXPECT_LT(worst * 255.0, 2.0);
    }
}

}  // namespace
