// The window's picture of level 20 in a fight, drawn into an offscreen GL context: the CPU
// side of the renderer and the UI (what Draw costs before the GL driver rasterises).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

#include "app/render/Renderer.h"
#include "app/window/GlSurface.h"
#include "bench/support/FightRoundHero.h"
#include "bench/support/HeadlessGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/Store.h"

namespace {

void BM_Level20RenderCpu(benchmark::State& state) {
    app::GlSurface surface;
    std::string error;
    if (!surface.Open({1280, 720}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::Renderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.SetQuality(app::Quality::High);
    HeadlessGame game;
    engine::SceneObject* hero = LoadFightRoundHero(game, 20);
    hero->Get<engine::Animator>()->SetBool("Attack", true);
    for (int i = 0; i < 30; ++i) game.runtime.Step(1.f / 60.f);

    const glm::ivec2 size = surface.Size();
    for (auto _ : state) {
        renderer.Draw(game.runtime, size);
        state.PauseTiming();
        glFinish();  // the rasteriser's share stays out of the figure
        game.runtime.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["draws"] = renderer.DrawCalls();
}
BENCHMARK(BM_Level20RenderCpu)->Unit(benchmark::kMicrosecond);

}  // namespace
