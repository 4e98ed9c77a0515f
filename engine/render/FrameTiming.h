#pragma once
#include "engine/core/Runtime.h"

namespace engine {

// How fast frames reach the screen: the window reports each frame it presents (game steps
// are fixed and say nothing about the display). Without a window, each game step counts.
class FrameTiming : public Service {
  public:
    static constexpr float kAverageSeconds = 0.5f;  // the smoothed rate follows within this

    explicit FrameTiming(Runtime& runtime);

    // A frame went to the screen `seconds` after the previous one.
    void Presented(float seconds);

    float LastRate() const { return last_ > 0.f ? 1.f / last_ : 0.f; }
    float AverageRate() const { return average_ > 0.f ? 1.f / average_ : 0.f; }

  private:
    void Record(float seconds);

    Runtime& runtime_;
    bool presenting_ = false;  // a window reports; steps no longer count
    float last_ = 0.f;
    float average_ = 0.f;
};

}  // namespace engine
