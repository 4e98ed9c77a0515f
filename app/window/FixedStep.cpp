#include "app/window/FixedStep.h"

#include <algorithm>

namespace app {

int FixedStep::Advance(double realSeconds) {
    pending_ += std::clamp(realSeconds, 0.0, maxFrame_);
    // A hair of slack so that a display at exactly 60 Hz steps once every frame, not
    // occasionally zero then two times from rounding.
    constexpr double kSlack = 1e-6;
    int steps = 0;
    while (pending_ + kSlack >= kStep) {
        pending_ -= kStep;
        ++steps;
    }
    pending_ = std::max(pending_, 0.0);
    return steps;
}

}  // namespace app
