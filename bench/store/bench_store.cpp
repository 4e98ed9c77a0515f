#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "tests/support/TempDir.h"

namespace {

// A write as the game makes it: one int to a store on disk, committed before it returns.
void BM_StoreSetIntOnFile(benchmark::State& state) {
    testing_support::TempDir dir;
    engine::Store store(dir.path() / "settings.db");
    int i = 0;
    for (auto _ : state) store.SetInt("TotalCoin", ++i);
}
BENCHMARK(BM_StoreSetIntOnFile);

// Reads happen every frame, with keys of the length the game uses.
void BM_StoreGetIntHit(benchmark::State& state) {
    engine::Store store{std::filesystem::path{}};
    for (const char* key : {"TotalCoin", "LevelNo", "LevelOpen", "SelectedTank", "userConsent"})
        store.SetInt(key, 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelOpen"));
}
BENCHMARK(BM_StoreGetIntHit);

void BM_StoreGetIntMiss(benchmark::State& state) {
    engine::Store store{std::filesystem::path{}};
    for (const char* key : {"TotalCoin", "LevelNo", "LevelOpen", "SelectedTank", "userConsent"})
        store.SetInt(key, 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("SkinPrefs", -1));
}
BENCHMARK(BM_StoreGetIntMiss);

}  // namespace
