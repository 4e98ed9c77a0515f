// Cost of the ad service on the main thread: handing network events over, building requests.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/PersistentObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/SdkService.h"

namespace {

// A run with the ad objects in place and a rewarded video on screen.
struct AdRun {
    engine::Runtime runtime;
    adnet::Sdk* network = nullptr;

    AdRun() {
        engine::SetLogEcho(false);
        MediationSettings::EnsureLoaded();
        adnet::Config c;
        c.deterministic = true;
        c.video = adnet::VideoViewer::Manual;
        network =
            &runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, c)).Network();
        runtime.AddScene("Bench", [](engine::Scene&) {});
        runtime.LoadSceneNow("Bench");
        content::EnsurePersistentAdObjects(runtime);
        AdsPlugin::Instance()->initiliazePlugin(true);
        AdsPlugin::Instance()->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        network->Pump(5);
        AdsPlugin::Instance()->showRewardedVideo();
        network->Pump(0);
        runtime.DrainPosted();
    }
};

// 100 events raised on the network's thread and queued; the timed part is the main thread
// draining them through the handlers.
void BM_DrainHundredNetworkEvents(benchmark::State& state) {
    AdRun run;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) run.network->GetViewer().LeaveApplication();
        run.network->Pump(0);
        state.ResumeTiming();
        const size_t drained = run.runtime.DrainPosted();
        if (drained != 100) {
            state.SkipWithError("the network did not queue 100 events");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DrainHundredNetworkEvents)->Unit(benchmark::kMicrosecond);

void BM_CreateAdRequest(benchmark::State& state) {
    AdRun run;
    const AdsPlugin& ads = *AdsPlugin::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(ads.CreateAdRequest());
}
BENCHMARK(BM_CreateAdRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
