// Loading the level scene: reading and checking the tables, building the arena's navigation
// mesh and every object, then starting it (the level controller activates a level and its
// hero). The figure is a whole load of "GamePlay", as a player waits for it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/FightRoundHero.h"
#include "bench/support/HeadlessGame.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/store/Store.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"

namespace {

// Bytes the allocator has handed out and not had back, every arena and mapped block.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The first load of a run also synthesises the scene's sounds (kept for later loads). It
// must run first in the process to see that: registered first, one iteration.
void BM_FirstLoadGamePlay(benchmark::State& state) {
    HeadlessGame game;
    engine::Store::Of(game.runtime).SetInt("LevelNo", 1);
    for (auto _ : state) {
        game.runtime.LoadSceneNow("GamePlay");
        game.runtime.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_FirstLoadGamePlay)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlay(benchmark::State& state) {
    HeadlessGame game;
    engine::Store::Of(game.runtime).SetInt("LevelNo", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game.runtime.LoadSceneNow("GamePlay");
        game.runtime.Step(1.f / 60.f);  // the first frame starts the level
    }
}
BENCHMARK(BM_LoadGamePlay)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// One frame of level 20 with its twelve enemies patrolling and the hero standing: the scene's
// own per-frame cost, everything included.
void BM_Level20Frame(benchmark::State& state) {
    HeadlessGame game;
    engine::Store::Of(game.runtime).SetInt("LevelNo", 20);
    game.runtime.LoadSceneNow("GamePlay");
    for (int i = 0; i < 60; ++i) game.runtime.Step(1.f / 60.f);
    for (auto _ : state) game.runtime.Step(1.f / 60.f);
}
BENCHMARK(BM_Level20Frame)->Unit(benchmark::kMicrosecond);

// Level 20 in a full fight: its twelve enemies pulled round the hero, all chasing and
// striking while the hero slashes, and N more of its captains spawned over the arena (patrolling,
// chasing when near). Health is topped up before every frame, warm-up included, so nobody dies and
// the fight goes on; per-enemy cost = (time(N) - time(0)) / N. Beside the frame time it
// reports what the N cost to spawn (per enemy, and their first frame) and the heap they hold.
void BM_Level20Fighting(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    HeadlessGame game;
    engine::SceneObject* hero = LoadFightRoundHero(game, 20);
    const size_t heapBefore = HeapInUse();
    // An even spread over the arena floor, a spawn every few metres.
    const int extra = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(extra))));
    const Clock::time_point spawnStart = Clock::now();
    for (int i = 0; i < extra; ++i) {
        const float x = -34.f + 68.f * ((i % side) + 0.5f) / side;
        const float z = -34.f + 68.f * ((i / side) + 0.5f) / side;
        if (!game.runtime.Spawn("Enemy (captain)", {x, 0.f, z}, glm::quat(1, 0, 0, 0))) {
            state.SkipWithError("no enemy template to spawn");
            return;
        }
    }
    const double spawnMicros = micros(Clock::now() - spawnStart);
    auto* heroHealth = hero->Get<PlayerHealth>();
    std::vector<EnemyHealth*> enemies;
    for (engine::SceneObject* enemy : game.runtime.FindAllByTag("Enemy"))
        if (auto* h = enemy->Get<EnemyHealth>()) enemies.push_back(h);
    auto topUpAndStep = [&] {
        heroHealth->realHealth = 100.f;
        for (EnemyHealth* e : enemies) e->realHealth = e->enemyHealth;
        game.runtime.Step(1.f / 60.f);
    };
    hero->Get<engine::Animator>()->SetBool("Attack", true);
    const Clock::time_point firstFrameStart = Clock::now();
    topUpAndStep();
    const double firstFrameMicros = micros(Clock::now() - firstFrameStart);
    for (int i = 1; i < 30; ++i) topUpAndStep();
    const size_t heapAfter = HeapInUse();
    // A fight that ended in warm-up (the game paused on a lost level) would time nothing.
    if (game.runtime.TimeScale() == 0.f) {
        state.SkipWithError("the game stopped during warm-up");
        return;
    }
    for (auto _ : state) topUpAndStep();
    state.counters["enemies"] = static_cast<double>(enemies.size());
    if (extra > 0) {
        state.counters["spawn_us_per_enemy"] = spawnMicros / extra;
        state.counters["first_frame_us"] = firstFrameMicros;
        state.counters["KiB_per_enemy"] =
            (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / 1024.0 / extra;
    }
}
BENCHMARK(BM_Level20Fighting)
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The parts of a load, to see where it goes.
void BM_ReadTables(benchmark::State& state) {
    const auto dir = engine::ContentDirectory() / "data";
    for (auto _ : state) {
        std::vector<std::string> errors;
        benchmark::DoNotOptimize(content::LoadGamePlayTables(dir, errors));
    }
}
BENCHMARK(BM_ReadTables)->Unit(benchmark::kMillisecond);

void BM_BuildArenaMesh(benchmark::State& state) {
    const auto geometry = content::gameplay::ArenaGeometry();
    const auto settings = content::gameplay::ArenaNavSettings();
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::NavMesh::Build(geometry, settings, error));
}
BENCHMARK(BM_BuildArenaMesh)->Unit(benchmark::kMillisecond);

}  // namespace
