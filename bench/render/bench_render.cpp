// The window's picture of level 20 in a fight, drawn into an offscreen GL context: the CPU
// side of the renderer and the UI. With the driver's work skipped (the draws, clears and
// uploads hand it nothing) what is timed is the renderer's own code: collect, cull, sort, the
// UI's build and the issue of state. With it, what Draw costs before the rasteriser runs (a
// software driver transforms and bins every triangle there).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/render/Renderer.h"
#include "app/window/GlSurface.h"
#include "bench/support/FightRoundHero.h"
#include "bench/support/HeadlessGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/Store.h"

namespace {

// While it lives, the calls that give the driver work go to nothing. The context stays
// current, so the state calls still reach it, and the shaders and fonts were made before.
class DriverWorkSkipped {
  public:
    DriverWorkSkipped() {
        epoxy_glClear = [](GLbitfield) {};
        epoxy_glDrawArrays = [](GLenum, GLint, GLsizei) {};
        epoxy_glDrawArraysInstanced = [](GLenum, GLint, GLsizei, GLsizei) {};
        epoxy_glDrawElementsInstanced = [](GLenum, GLsizei, GLenum, const void*, GLsizei) {};
        epoxy_glBufferData = [](GLenum, GLsizeiptr, const void*, GLenum) {};
        epoxy_glFinish = [] {};
    }
    ~DriverWorkSkipped() {
        epoxy_glClear = clear_;
        epoxy_glDrawArrays = drawArrays_;
        epoxy_glDrawArraysInstanced = drawArraysInstanced_;
        epoxy_glDrawElementsInstanced = drawElementsInstanced_;
        epoxy_glBufferData = bufferData_;
        epoxy_glFinish = finish_;
    }
    DriverWorkSkipped(const DriverWorkSkipped&) = delete;
    DriverWorkSkipped& operator=(const DriverWorkSkipped&) = delete;

  private:
    decltype(epoxy_glClear) clear_ = epoxy_glClear;
    decltype(epoxy_glDrawArrays) drawArrays_ = epoxy_glDrawArrays;
    decltype(epoxy_glDrawArraysInstanced) drawArraysInstanced_ = epoxy_glDrawArraysInstanced;
    decltype(epoxy_glDrawElementsInstanced) drawElementsInstanced_ = epoxy_glDrawElementsInstanced;
    decltype(epoxy_glBufferData) bufferData_ = epoxy_glBufferData;
    decltype(epoxy_glFinish) finish_ = epoxy_glFinish;
};

// Argument 0: the driver's work skipped; 1: done.
void BM_Level20RenderCpu(benchmark::State& state) {
    const bool driver = state.range(0) != 0;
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
    // One frame drawn for real first: the ground's paving and the shadow map are made on
    // first use, and a skipped upload would leave them empty.
    renderer.Draw(game.runtime, size);
    glFinish();
    std::optional<DriverWorkSkipped> skipped;
    if (!driver) skipped.emplace();
    for (auto _ : state) {
        renderer.Draw(game.runtime, size);
        state.PauseTiming();
        glFinish();  // the rasteriser's share stays out of the figure
        game.runtime.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["draws"] = renderer.DrawCalls();
}
BENCHMARK(BM_Level20RenderCpu)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
