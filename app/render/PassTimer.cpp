/*
 * Splits a frame's wall and CPU time among its passes with one pair of marks: Begin sets them, and
 * each End books the time since them and moves them on.
 */
#include "app/render/PassTimer.h"

#include <epoxy/gl.h>

#include <ctime>

namespace app {

const char* PassName(Pass pass) {
    // In the order of Pass, whose value is the index.
    constexpr std::array<const char*, kPassCount> names{"collect", "shadow",    "opaque",  "sky",
                                                        "blended", "particles", "upscale", "ui"};
    return names[size_t(pass)];
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void PassTimer::Begin() {
    glFinish();
    ms_.fill(0.0);
    cpuMs_.fill(0.0);
    mark_ = std::chrono::steady_clock::now();
    cpuMark_ = ProcessCpuMs();
}

void PassTimer::End(Pass pass) {
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuMs();
    // Added, not assigned: a pass ended twice in a frame keeps both spans.
    ms_[size_t(pass)] += std::chrono::duration<double, std::milli>(now - mark_).count();
    cpuMs_[size_t(pass)] += cpu - cpuMark_;
    mark_ = now;
    cpuMark_ = cpu;
}

}  // namespace app
