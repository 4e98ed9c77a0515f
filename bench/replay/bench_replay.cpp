// What recording costs and how fast a replay plays.
//  BM_Level20Frame/recorded:0|1 — a headless level-20 frame in a full fight (its enemies pulled
//    round the hero, health topped up so the fight goes on), the stick turning every frame so
//    that every frame has an input to record; the recorded one writes its replay to a file.
//  BM_ReplayCampaign — the campaign bot recorded, then its replay played headless: "ratio" is
//    game seconds per wall second of the replay, "KB_per_10min" the replay's size per ten
//    minutes of game time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/Boot.h"
#include "app/bot/Campaign.h"
#include "app/replay/GameState.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "bench/support/FightRoundHero.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"

namespace {

// Starts recording `game` into its data dir; false (the benchmark skipped with the reason)
// when it cannot.
bool StartRecording(HeadlessGame& game, benchmark::State& state) {
    std::string error;
    if (replay::Recorder::Start(
            game.runtime, {(game.data.path() / "bench.replay").string(), "bench", true, {}, 0},
            error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

// The stick turning round, a little further each step: input every step, as a player's.
void TurnStick(engine::Input& input, int& frame) {
    const float a = 0.05f * float(frame++);
    input.SetStick({std::cos(a), std::sin(a)});
}

void BM_Level20Frame(benchmark::State& state) {
    HeadlessGame game;
    const bool recorded = state.range(0) != 0;
    if (recorded && !StartRecording(game, state)) return;
    engine::SceneObject* hero = LoadFightRoundHero(game, 20);
    auto* heroHealth = hero->Get<PlayerHealth>();
    std::vector<EnemyHealth*> enemies;
    for (engine::SceneObject* enemy : game.runtime.FindAllByTag("Enemy"))
        if (auto* h = enemy->Get<EnemyHealth>()) enemies.push_back(h);
    auto& input = game.runtime.GetService<engine::Input>();
    int frame = 0;
    auto step = [&] {
        heroHealth->realHealth = 100.f;
        for (EnemyHealth* e : enemies) e->realHealth = e->enemyHealth;
        TurnStick(input, frame);
        game.runtime.Step(1.f / 60.f);
    };
    hero->Get<engine::Animator>()->SetBool("Attack", true);
    for (int i = 0; i < 60; ++i) step();
    // A fight that stopped in warm-up (a paused level) would time nothing.
    if (game.runtime.TimeScale() == 0.f) {
        state.SkipWithError("the game stopped during warm-up");
        return;
    }
    for (auto _ : state) step();
    state.counters["enemies"] = double(enemies.size());
    if (recorded) replay::Recorder::Of(game.runtime)->Finish();
}
BENCHMARK(BM_Level20Frame)
    ->ArgName("recorded")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// What recording adds to a step by itself: the same stick fed to an empty game, recorded or
// not; the difference is the recorder's cost per step, checks and writes included.
void BM_StepOfAnEmptyGame(benchmark::State& state) {
    HeadlessGame game;
    if (state.range(0) != 0 && !StartRecording(game, state)) return;
    auto& input = game.runtime.GetService<engine::Input>();
    int frame = 0;
    for (auto _ : state) {
        TurnStick(input, frame);
        game.runtime.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_StepOfAnEmptyGame)
    ->ArgName("recorded")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60000)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kNanosecond);

// The state check a recording makes once a second, on the level-20 fight.
void BM_HashState(benchmark::State& state) {
    HeadlessGame game;
    LoadFightRoundHero(game, 20);
    for (auto _ : state) benchmark::DoNotOptimize(replay::HashState(game.runtime));
}
BENCHMARK(BM_HashState)->Unit(benchmark::kMicrosecond);

void BM_ReplayCampaign(benchmark::State& state) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "campaign.replay").string();
    double gameSeconds = 0;
    {
        HeadlessGame recording;
        std::string error;
        if (!replay::Recorder::Start(recording.runtime, {file, "campaign", true, {}, 0}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::ostringstream out;
        app::RunCampaign(recording.runtime, {0, 0, false}, out);
        replay::Recorder::Of(recording.runtime)->Finish();
        gameSeconds = recording.runtime.Time().realTime;
    }
    replay::Replay recorded;
    std::string error;
    if (!replay::LoadReplay(file, recorded, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        HeadlessGame game;
        replay::PrepareStart(game.runtime, recorded.header);
        std::ostringstream out;
        const auto wall0 = std::chrono::steady_clock::now();
        replay::Replayer replayer(
            game.runtime, recorded,
            [](engine::Runtime& rt, const std::string& scene) { app::StartScene(rt, scene); }, out);
        while (replayer.Step()) {
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        if (replayer.Status() != 0) state.SkipWithError(out.str().c_str());
        state.counters["game_s"] = gameSeconds;
        state.counters["ratio"] = gameSeconds / wall;
    }
    state.counters["KB_per_10min"] =
        double(std::filesystem::file_size(file)) / 1000.0 / (gameSeconds / 600.0);
}
BENCHMARK(BM_ReplayCampaign)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
