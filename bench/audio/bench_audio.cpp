#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/VoiceMixer.h"

// One device buffer (1024 frames at 44.1 kHz, 23.2 ms of sound) with thirty voices of the
// game's own sounds playing; the share of a core is the time per buffer over 23.2 ms.
static void MixThirtyVoices(benchmark::State& state) {
    const std::vector<std::string>& names = engine::SoundBank::PresetNames();
    std::vector<engine::VoiceFrame> voices;
    for (uint64_t id = 1; id <= 30; ++id)
        voices.push_back(
            {id, engine::SoundBank::Get(names[id % names.size()]), 0.8f, true, false, 0});
    engine::VoiceMixer mixer(44100);
    mixer.Adopt(std::make_shared<const std::vector<engine::VoiceFrame>>(voices));
    std::vector<float> out(2 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(mixer.Mix(out.data(), 1024));
}
BENCHMARK(MixThirtyVoices);
