#pragma once
#include <array>
#include <chrono>

namespace app {

// The parts of a frame the renderer can time one by one.
enum class Pass { Collect, Shadow, Opaque, Sky, Blended, Particles, Upscale, Ui, Count };
inline constexpr int kPassCount = int(Pass::Count);
const char* PassName(Pass pass);
// CPU time used so far by all of this process's threads, in ms.
double ProcessCpuMs();

// Times a frame pass by pass: each End finishes the GL work issued so far and books the time
// since the last mark to the pass that ended. The finishes stop the driver overlapping one
// pass with the next, so frames timed whole are drawn without one.
class PassTimer {
  public:
    // Finishes what came before the frame and starts the clock.
    void Begin();
    void End(Pass pass);
    // Milliseconds of each pass since Begin: on the wall clock, and of CPU time used by all
    // of this process's threads (the software rasteriser's included). On a machine others
    // share, the second moves less with their load.
    const std::array<double, kPassCount>& Ms() const { return ms_; }
    const std::array<double, kPassCount>& CpuMs() const { return cpuMs_; }

  private:
    std::chrono::steady_clock::time_point mark_;
    double cpuMark_ = 0;
    std::array<double, kPassCount> ms_{}, cpuMs_{};
};

}  // namespace app
