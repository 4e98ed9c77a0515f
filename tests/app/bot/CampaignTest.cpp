#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/Boot.h"
#include "app/bot/Campaign.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/support/TempDir.h"

namespace {

// The game as `ronin --autoplay --campaign` starts it, on a save of its own.
struct Game {
    testing_support::TempDir data;
    engine::Runtime runtime;
    Game() {
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        std::string error;
        if (!app::Boot(runtime, options, error)) ADD_FAILURE() << error;
    }
};

// The whole game from a fresh install, through its screens only.
TEST(Campaign, FromAFreshInstallWinsAllTwentyAndBuysOnTheWay) {
    engine::SetLogEcho(false);
    Game game;
    engine::Runtime& runtime = game.runtime;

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

// On a save that has every level open, the campaign plays what is left, the last level: won
// whole, it passes, rather than counting nineteen levels it never played as not won.
TEST(Campaign, OnAFinishedSaveItPlaysTheLastLevelAndPasses) {
    engine::SetLogEcho(false);
    Game game;
    engine::Store& store = engine::Store::Of(game.runtime);
    store.SetInt("LevelOpen", 20);
    store.SetInt("TotalCoin", 100000);
    std::ostringstream out;
    const int code = app::RunCampaign(game.runtime, app::BotOptions{}, out);
    engine::SetLogEcho(true);
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_NE(out.str().find("campaign: won 1 of 1, back at the main menu"), std::string::npos)
        << out.str();
}

// A campaign that keeps losing one level stops there and says so, with a failing exit.
TEST(Campaign, ClumsyPlayGivesUpAtTheLevelItKeepsLosing) {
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
    for (auto it = std::sregex_iterator(table.begin(), table.end(), lost);
         it != std::sregex_iterator(); ++it)
        last = (*it)[1].str();
    ASSERT_FALSE(last.empty()) << table;
    EXPECT_NE(table.find("gave up at level " + last + " after 3 tries"), std::string::npos)
        << table;
}

}  // namespace
