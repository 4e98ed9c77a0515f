#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/bot/Campaign.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/SdkService.h"
#include "tests/support/TempDir.h"

namespace {

// The whole game from a fresh install, through its screens only.
TEST(Campaign, FromAFreshInstallWinsAllTwentyAndBuysOnTheWay) {
    testing_support::TempDir data;
    engine::SetLogEcho(false);
    engine::Runtime runtime;
    runtime.SetDeterministicLoads(true);
    runtime.InstallService(std::make_unique<engine::Store>(data.path() / "settings.db"));
    ASSERT_TRUE(MediationSettings::EnsureLoaded());
    adnet::Config config;
    config.deterministic = true;
    runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, config));
    content::RegisterScenes(runtime);

    std::ostringstream out;
    EXPECT_EQ(app::RunCampaign(runtime, app::BotOptions{}, out), 0) << out.str();
    engine::SetLogEcho(true);

    const std::string table = out.str();
    const std::regex levelLine(
        R"(level (\d+): (\w+) won in [\d.]+ s, lowest health \d+, coins (\d+))");
    int expected = 1;
    std::string lastCoins;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), levelLine);
         it != std::sregex_iterator(); ++it, ++expected) {
        EXPECT_EQ((*it)[1].str(), std::to_string(expected)) << table;
        lastCoins = (*it)[3].str();
    }
    EXPECT_EQ(expected, 21) << table;
    EXPECT_NE(table.find("bought Tora for 400 coins"), std::string::npos) << table;
    EXPECT_NE(table.find("bought skin"), std::string::npos) << table;
    EXPECT_EQ(runtime.ActiveScene()->Name(), "MainMenu");

    engine::Store& store = engine::Store::Of(runtime);
    EXPECT_EQ(store.GetInt("TermsShown"), 1);
    EXPECT_EQ(std::to_string(store.GetInt("TotalCoin")), lastCoins);
}

}  // namespace
