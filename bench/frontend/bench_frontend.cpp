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
#include "game/state/Global.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Arguments: 0 the consent scene (a first start: it waits for an answer), 1 the main menu,
// 2 the main menu with its level selection open, 3 the character screen, 4 the loading
// screen (on its way to the main menu; its first frame starts that load).
const char* SceneOf(int which) {
    static const char* const kScenes[] = {"Consent", "MainMenu", "MainMenu", "TankSelection",
                                          "Loading"};
    return kScenes[which];
}

// What must stand once the scene is entered: a scene that fell back to its error screen
// would measure nothing.
const char* ProofOf(int which) {
    static const char* const kProofs[] = {"UI Root/TermsPanel/Agree", "UI Root/Menu/Play",
                                          "UI Root/LevelSelection/Levels/Level1", "UI Root/Play",
                                          "UI Root/Bar/Label"};
    return kProofs[which];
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
    // The loading screen's load ends at the frame after it starts, as in a script.
    game.runtime.SetDeterministicLoads(true);
    Global::GetInstance().loadName = "MainMenu";
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Enter(game.runtime, which);
        state.PauseTiming();
        if (!Entered(game.runtime, which)) {
            state.SkipWithError("the screen did not come up");
            break;
        }
        game.runtime.LoadSceneNow("Consent");  // something else to leave from
        game.runtime.Step(kFrame);             // and no load left running
        game.runtime.Step(kFrame);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(SceneOf(which)) + (which == 2 ? " + level selection" : ""));
}
BENCHMARK(BM_FrontEndSceneLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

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
