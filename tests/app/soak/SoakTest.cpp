#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/bot/Autoplay.h"
#include "app/driver/Driver.h"
#include "engine/core/Log.h"
#include "services/adnet/SdkService.h"
#include "tests/support/TempDir.h"

namespace {

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// What the program holds, free of what the allocator keeps back from the system.
long LiveHeapBytes() {
    return static_cast<long>(mallinfo2().uordblks);
}

double MiB(long bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

double EnvSeconds(const char* name, double def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : def;
}

// The game as `ronin --script` runs it, on a throwaway save, and one loop of the soak: every
// scene of the build loaded by the driver and run a while, a level played by the bot, the game
// paused (an ad shows) and every ad closed.
class Soak : public testing::Test {
  protected:
    void SetUp() override {
        options.headless = true;
        options.dataDir = data.path().string();
        engine::SetLogEcho(false);
        std::string error;
        ASSERT_TRUE(app::Boot(runtime, options, error)) << error;
        app::ConnectDriver(driver);
    }
    void TearDown() override { engine::SetLogEcho(true); }

    void Run(const std::string& script, const std::string& name) {
        ASSERT_EQ(driver.Run(script, name), 0) << out.str();
    }
    void CloseAds() {
        if (viewer().Current().kind == adnet::AdKind::None) return;
        viewer().CloseNow();
        driver.Frames(2);
        ++adsClosed;
    }
    void Loop(int level) {
        for (int i = 0; i < runtime.SceneCount(); ++i) {
            const std::string scene = runtime.SceneName(i);
            for (int second = 0; second < 20; ++second) {
                Run((second == 0 ? "scene " + scene + "\n" : std::string()) + "seconds 1\n", scene);
                CloseAds();
            }
        }
        const app::LevelResult r = app::PlayLevel(runtime, level, app::BotOptions{});
        EXPECT_TRUE(r.error.empty()) << r.error;
        CloseAds();
        // Pausing shows an interstitial; close it and go on.
        Run("scene GamePlay\nframes 5\nkey p down\nkey p up\nseconds 2\n", "pause");
        CloseAds();
        Run("key p down\nkey p up\nseconds 1\n", "resume");
    }
    adnet::Viewer& viewer() { return adnet::SdkService::Of(runtime).Network().GetViewer(); }

    testing_support::TempDir data;
    app::Options options;
    engine::Runtime runtime;
    std::ostringstream out;
    driver::Driver driver{runtime, out};
    int adsClosed = 0;
};

// Every level in turn, loop after loop, for RONIN_SOAK_SECONDS of game time (a loop is about
// three minutes; scripts/soak runs this for hours). After the first loop has warmed every
// cache, resident memory stays flat.
TEST_F(Soak, EveryScenePlayedOverAndOverKeepsMemoryFlat) {
    const double seconds = EnvSeconds("RONIN_SOAK_SECONDS", 1000);
    const int levels = app::LevelCount();
    ASSERT_GT(levels, 0);
    std::vector<long> rss;
    for (int loop = 0; loop < 3 || runtime.Time().gameTime < seconds; ++loop) {
        Loop(loop % levels + 1);
        if (HasFatalFailure()) return;
        rss.push_back(ResidentBytes());
        std::printf("soak loop %d: %.1f s of game time, resident %.2f MiB, live heap %.3f MiB\n",
                    loop + 1, runtime.Time().gameTime, MiB(rss.back()), MiB(LiveHeapBytes()));
    }
    EXPECT_GT(adsClosed, 0) << "no ad was shown";
    ASSERT_GE(rss.size(), 3u);
    const auto [low, high] = std::minmax_element(rss.begin() + 1, rss.end());
    EXPECT_LE(*high - *low, 1 << 20) << "resident memory grew after the first loop";
}

// The same loop again and again: once a few have warmed every cache, whatever a loop leaves
// behind is a leak. Resident memory moves in pages and arenas and hides a slow one; the live
// heap does not. What may still grow, by about a kilobyte a loop, is the latest ad loads and
// analytics events kept for scripts, until their windows are full.
TEST_F(Soak, ReplayingOneLoopHoldsNoMoreHeap) {
    constexpr int kWarm = 6, kLoops = 20;
    long warm = 0;
    for (int loop = 1; loop <= kLoops; ++loop) {
        Loop(1);
        if (HasFatalFailure()) return;
        if (loop == kWarm) warm = LiveHeapBytes();
    }
    const long grown = LiveHeapBytes() - warm;
    EXPECT_LE(grown, (kLoops - kWarm) * 3 << 10)
        << "the live heap grew by " << grown << " bytes from loop " << kWarm << " to " << kLoops;
}

}  // namespace
