// The HUD of level 20 in a fight, as the UI renderer turns it into triangles each frame:
// the CPU cost of the interface (roster walk, text fitting, icons), no GL.
#include <benchmark/benchmark.h>

#include "app/render/FontAtlas.h"
#include "app/render/UiRenderer.h"
#include "bench/support/FightRoundHero.h"
#include "bench/support/HeadlessGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/Store.h"
#include "game/state/EnemyStrikes.h"

namespace {

void BM_Level20HudBuild(benchmark::State& state) {
    app::FontAtlas font;
    std::string error;
    if (!font.Load(app::FontAtlas::kDefaultFont, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    HeadlessGame game;
    engine::SceneObject* hero = LoadFightRoundHero(game, 20);
    hero->Get<engine::Animator>()->SetBool("Attack", true);
    for (int i = 0; i < 30; ++i) game.runtime.Step(1.f / 60.f);

    std::vector<app::UiVertex> vertices;
    int frame = 0;
    for (auto _ : state) {
        vertices.clear();
        app::BuildUi(game.runtime, font, vertices);
        benchmark::DoNotOptimize(vertices.data());
        state.PauseTiming();
        // A few hit numbers on screen, as in a busy fight.
        if (++frame % 10 == 0)
            EnemyStrikes::Report(game.runtime, hero->Position() + glm::vec3(1, 2, 1), 12);
        game.runtime.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["vertices"] = double(vertices.size());
}
BENCHMARK(BM_Level20HudBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
