// The grounds' generated pictures: each holds its colour over its mean (so a plain ground at
// low quality is as bright as a paved one), and each meets itself without a seam where it
// repeats (a seam would draw a line across the ground every few metres).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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

}  // namespace
