#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Setup.h"
#include "app/bot/Autoplay.h"
#include "app/driver/Driver.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/Log.h"
#include "services/adnet/SdkService.h"
#include "services/analytics/Analytics.h"
#include "tests/support/TempDir.h"

namespace {

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int EnvInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

// Loop after loop through every scene of the build: each loaded by the driver and run a
// while, a level played by the bot, the game paused (an ad shows) and every ad closed. After
// the first loop has warmed every cache, resident memory stays flat.
TEST(Soak, EveryScenePlayedOverAndOverKeepsMemoryFlat) {
    const int loops = EnvInt("RONIN_SOAK_LOOPS", 6);
    testing_support::TempDir data;
    app::Options options;
    options.headless = true;
    options.dataDir = data.path().string();
    engine::SetLogEcho(false);
    engine::Runtime runtime;
    std::string error;
    ASSERT_TRUE(app::SetUpRuntime(runtime, options, error)) << error;
    content::RegisterScenes(runtime);
    std::ostringstream out;
    driver::Driver driver(runtime, out);
    driver.SetSceneSetUp([](engine::Runtime& rt) { content::EnsurePersistentAdObjects(rt); });
    adnet::Viewer& viewer = runtime.GetService<adnet::SdkService>().Network().GetViewer();

    int adsClosed = 0;
    auto closeAds = [&] {
        if (viewer.Current().kind == adnet::AdKind::None) return;
        viewer.CloseNow();
        driver.Frames(2);
        ++adsClosed;
    };
    std::vector<long> rss;
    for (int loop = 0; loop < loops; ++loop) {
        for (int i = 0; i < runtime.SceneCount(); ++i) {
            const std::string scene = runtime.SceneName(i);
            for (int second = 0; second < 20; ++second) {
                const std::string script =
                    (second == 0 ? "scene " + scene + "\n" : std::string()) + "seconds 1\n";
                ASSERT_EQ(driver.Run(script, scene), 0) << out.str();
                closeAds();
            }
        }
        const app::LevelResult r = app::PlayLevel(runtime, loop % 20 + 1, app::BotOptions{});
        EXPECT_TRUE(r.error.empty()) << r.error;
        closeAds();
        // Pausing shows an interstitial; close it and go on.
        ASSERT_EQ(
            driver.Run("scene GamePlay\nframes 5\nkey p down\nkey p up\nseconds 2\n", "pause"), 0)
            << out.str();
        closeAds();
        ASSERT_EQ(driver.Run("key p down\nkey p up\nseconds 1\n", "resume"), 0) << out.str();
        rss.push_back(ResidentBytes());
        std::printf("soak loop %d: %.1f s of game time, resident %.2f MiB\n", loop + 1,
                    runtime.Time().gameTime, static_cast<double>(rss.back()) / (1 << 20));
    }
    engine::SetLogEcho(true);
    EXPECT_GT(adsClosed, 0) << "no ad was shown";
    ASSERT_GE(rss.size(), 3u);
    const auto [low, high] = std::minmax_element(rss.begin() + 1, rss.end());
    EXPECT_LE(*high - *low, 1 << 20) << "resident memory grew after the first loop";
}

}  // namespace
