#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/adnet/RequestBuilder.h"
#include "services/adnet/Sdk.h"

namespace {

// The network on its own clock (no pumping), scenes built on their worker threads, and the
// main thread showing and closing ads between frames as a player would: every event reaches
// the main thread, in order, and every load finishes. Run under ThreadSanitizer by CI.
TEST(AdnetRealTime, ShowsClosesAndSceneLoadsInterleave) {
    constexpr int kRounds = 40;
    engine::SetLogEcho(false);
    engine::LogCapture log;
    engine::Runtime runtime;
    runtime.SetDeterministicLoads(false);
    for (const char* name : {"A", "B"}) {
        runtime.AddScene(name, [name](engine::Scene& scene) {
            for (int i = 0; i < 40; ++i) scene.CreateObject("o" + std::to_string(i));
            engine::Log(std::string("built ") + name);  // from the build's worker
        });
    }
    adnet::Config config;
    config.loadDelaySeconds = 0.002;
    config.interstitialAutoCloseSeconds = 0;
    adnet::Sdk sdk(config);
    auto ad = sdk.CreateInterstitial("unit");

    // Handed to the main thread as the game's ad layer does.
    std::vector<std::string> events;
    std::atomic<int> raised{0};
    auto onMain = [&](const char* what) {
        return [&, what] {
            ++raised;
            runtime.Post([&, what] { events.emplace_back(what); });
        };
    };
    // Every other load is raised slowly: the main thread sees the ad loaded and shows it while
    // the worker is still busy, so the close queues behind the loaded event.
    std::atomic<int> loadsRaised{0};
    auto loaded = [&, post = onMain("loaded")] {
        if (loadsRaised++ % 2) std::this_thread::sleep_for(std::chrono::milliseconds(3));
        post();
    };
    ad->SetEvents({loaded, [&](const std::string&) { onMain("failed")(); }, onMain("opening"),
                   onMain("closed"), onMain("leaving")});

    int loads = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto load = runtime.LoadSceneAsync(round % 2 ? "B" : "A");
        ASSERT_TRUE(load);
        ++loads;
        ad->Load(adnet::RequestBuilder().Build());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool shown = false, closed = false;
        while (!(load->IsDone() && closed)) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "round " << round;
            runtime.Step(1.f / 60.f);
            if (!shown && ad->IsLoaded()) {
                ad->Show();
                shown = true;
            }
            if (shown && sdk.GetViewer().Current().kind != adnet::AdKind::None)
                sdk.GetViewer().CloseNow();
            // This round's own close: the ad reads as loaded on the worker before its loaded
            // event reaches this thread, so until then the last event is the round before's
            // closed. Leaving on that, the next load would find the ad still on screen and be
            // ignored.
            closed = std::count(events.begin(), events.end(), "closed") > round;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        runtime.Step(1.f / 60.f);  // the load takes effect at the end of a frame
    }
    engine::SetLogEcho(true);
    std::vector<std::string> want;
    for (int i = 0; i < kRounds; ++i) want.insert(want.end(), {"loaded", "opening", "closed"});
    EXPECT_EQ(events, want);
    EXPECT_EQ(raised.load(), 3 * kRounds);
    EXPECT_EQ(log.Count("built A") + log.Count("built B"), loads);
}

}  // namespace
