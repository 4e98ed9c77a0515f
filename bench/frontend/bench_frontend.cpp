// The screens before a level: what loading each costs (build, creation and the first frame),
// what one of their frames costs once they stand, and the campaign bot's speed through the
// whole game against real time ("ratio" = game seconds per wall second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/bot/Campaign.h"
#include "bench/support/HeadlessGame.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Arguments: 0 the consent scene (a first start: it waits for an answer), 1 the main menu,
// 2 the main menu with its level selection open, 3 the character screen.
const char* SceneOf(int which) {
    switch (which) {
        case 0:
            return "Consent";
        case 1:
        case 2:
            return "MainMenu";
        default:
            return "TankSelection";
    }
}

// What must stand once the scene is entered: a scene that fell back to its error screen
// would measure nothing.
const char* ProofOf(int which) {
    switch (which) {
        case 0:
            return "UI Root/TermsPanel/Agree";
        case 1:
            return "UI Root/Menu/Play";
        case 2:
            return "UI Root/LevelSelection/Levels/Level1";
        default:
            return "UI Root/Play";
    }
}

void Enter(engine::Runtime& runtime, int which) {
    runtime.LoadSceneNow(SceneOf(which));
    if (which == 2) runtime.FindIncludingInactive("UI Root/LevelSelection")->SetActive(true);
    runtime.Step(kFrame);
}

bool Entered(engine::Runtime& runtime, int which) {
    return runtime.Find(ProofOf(which)) != nullptr;
}

void BM_FrontEndSceneLoad(benchmark::State& state) {
    HeadlessGame game;
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Enter(game.runtime, which);
        state.PauseTiming();
        if (!Entered(game.runtime, which)) state.SkipWithError("the screen did not come up");
        game.runtime.LoadSceneNow("Loading");  // something else to leave from
        state.ResumeTiming();
    }
    state.SetLabel(std::string(SceneOf(which)) + (which == 2 ? " + level selection" : ""));
}
BENCHMARK(BM_FrontEndSceneLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_FrontEndFrame(benchmark::State& state) {
    HeadlessGame game;
    const int which = static_cast<int>(state.range(0));
    Enter(game.runtime, which);
    for (int i = 0; i < 60; ++i) game.runtime.Step(kFrame);
    if (!Entered(game.runtime, which)) state.SkipWithError("the screen did not come up");
    for (auto _ : state) game.runtime.Step(kFrame);
    state.SetLabel(std::string(SceneOf(which)) + (which == 2 ? " + level selection" : ""));
}
BENCHMARK(BM_FrontEndFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_CampaignAllLevels(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        std::ostringstream out;
        const auto wall0 = std::chrono::steady_clock::now();
        const double game0 = game.runtime.Time().gameTime;
        const int status = app::RunCampaign(game.runtime, app::BotOptions{}, out);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        if (status != 0) state.SkipWithError(("the campaign did not win: " + out.str()).c_str());
        state.counters["game_s"] = game.runtime.Time().gameTime - game0;
        state.counters["ratio"] = (game.runtime.Time().gameTime - game0) / wall;
    }
}
BENCHMARK(BM_CampaignAllLevels)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
