// The autoplay bot through all twenty levels, headless on the fixed clock: how much faster
// than real time the game plays ("ratio" = game seconds per wall second). The per-level lines
// go to stderr. Arguments: character, clumsy (0/1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/bot/Autoplay.h"
#include "bench/support/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

void BM_AutoplayAllLevels(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        engine::Runtime& runtime = game.runtime;

        app::BotOptions options;
        options.character = static_cast<int>(state.range(0));
        options.clumsy = state.range(1) != 0;
        std::ostringstream out;
        const auto wall0 = std::chrono::steady_clock::now();
        const double game0 = runtime.Time().gameTime;
        app::RunAutoplay(runtime, options, out);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.counters["game_s"] = runtime.Time().gameTime - game0;
        state.counters["ratio"] = (runtime.Time().gameTime - game0) / wall;
        std::cerr << out.str();
    }
}
BENCHMARK(BM_AutoplayAllLevels)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
