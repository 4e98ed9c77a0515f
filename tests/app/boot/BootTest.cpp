#include <gtest/gtest.h>

#include <string>

#include "app/Boot.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "services/adnet/SdkService.h"
#include "services/analytics/Analytics.h"
#include "tests/support/TempDir.h"

namespace {

// What set-up installs is never made up on first use: a stand-in store would lose the saves.
TEST(Boot, InstallsWhatARunNeedsAndNothingIsMadeUpWithoutIt) {
    engine::Runtime bare;
    EXPECT_THROW(engine::Store::Of(bare), engine::MissingService);
    EXPECT_THROW(adnet::SdkService::Of(bare), engine::MissingService);
    EXPECT_THROW(analytics::Analytics::Of(bare), engine::MissingService);

    engine::SetLogEcho(false);
    testing_support::TempDir data;
    app::Options options;
    options.headless = true;
    options.dataDir = data.path().string();
    engine::Runtime runtime;
    std::string error;
    ASSERT_TRUE(app::Boot(runtime, options, error)) << error;
    EXPECT_EQ(engine::Store::Of(runtime).File(), data.path() / "settings.db");
    EXPECT_TRUE(adnet::SdkService::Of(runtime).Network().Deterministic());
    analytics::Analytics::Of(runtime).DesignEvent("boot");
    EXPECT_TRUE(std::filesystem::exists(data.path() / "analytics.jsonl"));
    EXPECT_GT(runtime.SceneCount(), 1);

    // A later scene of the build gets the run-long objects the first one would have made.
    ASSERT_TRUE(app::StartScene(runtime, "Menu"));
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Menu");
    EXPECT_NE(runtime.Find(content::kAdsControllerObject), nullptr);
    EXPECT_EQ(app::StopReason(runtime), "");
    EXPECT_FALSE(app::StartScene(runtime, "Nowhere"));
    engine::SetLogEcho(true);
}

}  // namespace
