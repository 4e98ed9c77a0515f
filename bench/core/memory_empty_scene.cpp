// Peak resident memory of the headless engine runtime running an empty scene for ten
// seconds of its fixed clock. Prints kibibytes.
#include <sys/resource.h>

#include <cstdio>

#include "engine/core/Runtime.h"

int main() {
    engine::Runtime runtime;
    runtime.AddScene("Empty", [](engine::Scene&) {});
    runtime.LoadSceneNow("Empty");
    for (int i = 0; i < 600; ++i) runtime.Step(1.f / 60.f);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %ld KiB\n", usage.ru_maxrss);
    return 0;
}
