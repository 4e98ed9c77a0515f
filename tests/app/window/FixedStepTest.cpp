/*
 * Feeds frame times to the fixed-step clock and counts the game steps it hands back, for steady
 * display rates and for a stall.
 */
#include <gtest/gtest.h>

#include "app/window/FixedStep.h"

namespace {

// One second of display at each rate steps the game sixty times, however it is sliced.
TEST(FixedStep, ASecondOfAnyDisplayRateIsSixtySteps) {
    for (int hz : {30, 60, 75, 144, 240}) {
        app::FixedStep clock;
        int steps = 0, idle = 0, most = 0;
        for (int frame = 0; frame < hz; ++frame) {
            const int n = clock.Advance(1.0 / hz);
            steps += n;
            idle += n == 0;
            most = std::max(most, n);
        }
        EXPECT_EQ(steps, 60) << hz << " Hz";
        if (hz == 60) {
            EXPECT_EQ(idle, 0) << "60 Hz steps once every frame";
        } else if (hz > 60) {
            EXPECT_GT(idle, 0) << hz << " Hz: some frames only redraw";
        } else {
            EXPECT_EQ(most, 60 / hz) << hz << " Hz: several steps a frame";
        }
    }
}

TEST(FixedStep, AStallCountsAsATenthOfASecondAtMost) {
    app::FixedStep clock;
    // Five seconds are cut to 0.1 s, and 0.1 × 60 gives 6 steps. The rest is dropped, so the
    // normal frame below yields 1 step and no backlog.
    EXPECT_EQ(clock.Advance(5.0), 6);
    EXPECT_EQ(clock.Advance(-1.0), 0) << "a clock that ran backwards adds nothing";
    EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
}

}  // namespace
