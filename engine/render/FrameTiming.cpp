#include "engine/render/FrameTiming.h"

#include <algorithm>

namespace engine {

FrameTiming::FrameTiming(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(Phase::Late, [this] {
        if (!presenting_) Record(runtime_.Time().realDeltaTime);
    });
}

void FrameTiming::Presented(float seconds) {
    presenting_ = true;
    Record(seconds);
}

void FrameTiming::Record(float seconds) {
    if (!(seconds > 0.f)) return;
    last_ = seconds;
    // An average over time, not frames, so it settles equally fast at 30 and 144 fps.
    const float k = std::min(1.f, seconds / kAverageSeconds);
    average_ = average_ > 0.f ? average_ + (seconds - average_) * k : seconds;
}

}  // namespace engine
