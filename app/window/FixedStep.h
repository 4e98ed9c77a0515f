#pragma once

namespace app {

// The window's game clock: play advances in fixed 1/60 s steps whatever the display's rate,
// since damage and effects count frames. Each displayed frame hands in the real time it took
// and gets back how many steps to run now (none on a fast display, several on a slow one);
// the remainder waits for the next frame. A stall (window drag, breakpoint) counts as at most
// `maxFrame` so play does not race to catch up.
class FixedStep {
  public:
    static constexpr float kStep = 1.f / 60.f;

    explicit FixedStep(float maxFrame = 0.1f) : maxFrame_(maxFrame) {}

    int Advance(double realSeconds);

  private:
    double maxFrame_;
    double pending_ = 0;
};

}  // namespace app
