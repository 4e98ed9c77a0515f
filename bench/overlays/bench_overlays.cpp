// What the HUD's overlays cost a frame on the CPU in the busiest level: the radar with its
// markers, the frame-rate displays shown, and the window's ad screen polling the network.
#include <benchmark/benchmark.h>

#include "bench/support/HeadlessGame.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "game/ads/AdScreen.h"
#include "game/overlays/FrameRateDisplay.h"
#include "game/overlays/Radar.h"
#include "game/state/StoreKeys.h"

namespace {

template <class T>
T* FindComponent(engine::Runtime& runtime) {
    for (engine::Scene* scene : runtime.LoadedScenes())
        for (const auto& root : scene->Roots())
            if (T* t = root->GetInChildren<T>(true)) return t;
    return nullptr;
}

void BM_OverlaysFrame(benchmark::State& state) {
    HeadlessGame game;
    engine::Store::Of(game.runtime).SetInt("LevelNo", 20);
    engine::Store::Of(game.runtime).SetInt(StoreKeys::ShowFps, 1);
    content::EnsureAdScreen(game.runtime);
    game.runtime.LoadSceneNow("GamePlay");
    for (int i = 0; i < 30; ++i) game.runtime.Step(1.f / 60.f);
    Radar* radar = FindComponent<Radar>(game.runtime);
    AdScreen* ads = FindComponent<AdScreen>(game.runtime);
    FrameRateDisplay* display = FindComponent<FrameRateDisplay>(game.runtime);
    if (!radar || !ads || !display || !FrameRateDisplay::Shown(game.runtime)) {
        state.SkipWithError("the level's overlays are missing");
        return;
    }
    for (auto _ : state) {
        radar->OnFrame();
        display->OnFrame();
        ads->OnFrame();
    }
    state.counters["markers"] = double(radar->Markers().size());
}
BENCHMARK(BM_OverlaysFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
