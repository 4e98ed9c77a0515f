/*
 * Plays the campaign bot through the registered scenes and judges it by the table it prints, then
 * by the scene and store it leaves behind. Each test loads the mediation settings, builds a Game
 * over its own temporary store, runs RunCampaign into a string stream and searches the text with
 * regular expressions. Log echo is off while the game is built and played, and is turned on again
 * before the results are checked.
 */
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

// The directory is declared before the runtime, so it is destroyed after it: the store the runtime
// owns has its file in there.
struct Game {
    testing_support::TempDir data;
    engine::Runtime runtime;
    Game() {
        runtime.SetDeterministicLoads(true);
        runtime.InstallService(std::make_unique<engine::Store>(data.path() / "settings.db"));
        adnet::Config config;
        config.deterministic = true;
        runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, config));
        content::RegisterScenes(runtime);
    }
};

// The whole game from a fresh install, through its screens only.
TEST(Campaign, FromAFreshInstallWinsAllTwentyAndBuysOnTheWay) {
    ASSERT_TRUE(MediationSettings::EnsureLoaded());
    engine::SetLogEcho(false);
    Game game;
    engine::Runtime& runtime = game.runtime;

    std::ostringstream out;
    EXPECT_EQ(app::RunCampaign(runtime, app::BotOptions{}, out), 0) << out.str();
    engine::SetLogEcho(true);

    const std::string table = out.str();
    const std::regex levelLine(
        R"(level (\d+): (\w+) won in [\d.]+ s, lowest health \d+, coins (\d+))");
    // Goes up once per matched line, so levels 1 to 20 leave it at 21. Lost tries do not match the
    // pattern; a skipped or repeated win fails at its own row.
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
    // The coins of the last won level must equal the saved total, so nothing may earn or spend
    // after that line.
    EXPECT_EQ(std::to_string(store.GetInt("TotalCoin")), lastCoins);
}

// A campaign that keeps losing one level stops there and says so, with a failing exit.
TEST(Campaign, ClumsyPlayGivesUpAtTheLevelItKeepsLosing) {
    ASSERT_TRUE(MediationSettings::EnsureLoaded());
    engine::SetLogEcho(false);
    Game game;
    app::BotOptions options;
    options.clumsy = true;
    std::ostringstream out;
    const int code = app::RunCampaign(game.runtime, options, out);
    engine::SetLogEcho(true);

    const std::string table = out.str();
    EXPECT_EQ(code, 1) << table;
    const std::regex lost(R"(level (\d+): \w+ lost in)");
    std::string last;
    // Runs through every loss and keeps the last, so the test does not fix which level proves too
    // hard.
    for (auto it = std::sregex_iterator(table.begin(), table.end(), lost);
         it != std::sregex_iterator(); ++it)
        last = (*it)[1].str();
    ASSERT_FALSE(last.empty()) << table;
    EXPECT_NE(table.find("gave up at level " + last + " after 3 tries"), std::string::npos)
        << table;
}

}  // namespace
