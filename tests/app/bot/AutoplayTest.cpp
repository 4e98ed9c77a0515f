#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/bot/Autoplay.h"
#include "app/bot/Balance.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/ContentDirectory.h"
#include "engine/store/Store.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/SdkService.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The real level scene, built from a copy of the tables whose first level holds one enemy.
class AutoplayTest : public testing_support::SceneFixture {
  protected:
    testing_support::TempDir data;

    void EditLevels(const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json levels;
        std::ifstream(data.path() / "levels.json") >> levels;
        edit(levels);
        std::ofstream(data.path() / "levels.json") << levels.dump();
    }

    AutoplayTest() {
        if (!MediationSettings::EnsureLoaded()) ADD_FAILURE() << "ads.json did not load";
        adnet::Config config;
        config.deterministic = true;
        runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, config));
        fs::copy(engine::ContentDirectory() / "data", data.path(), fs::copy_options::recursive);
        nlohmann::json levels;
        std::ifstream(data.path() / "levels.json") >> levels;
        auto& enemies = levels["levels"][0]["enemies"];
        enemies = nlohmann::json::array({enemies[0]});
        std::ofstream(data.path() / "levels.json") << levels.dump();
        runtime.AddScene("GamePlay", [dir = data.path()](engine::Scene& scene) {
            content::BuildGamePlay(scene, dir);
        });
        Load([](engine::Scene&) {}, "Boot");
    }
};

TEST_F(AutoplayTest, WinsAOneEnemyLevelWellInsideItsTime) {
    const app::LevelResult r = app::PlayLevel(runtime, 1, app::BotOptions{});
    EXPECT_TRUE(r.won) << app::FormatResult(r);
    EXPECT_EQ(r.allowed, 100.f);
    // The win comes 4 s after the kill, and the kill takes a walk and some slashes.
    EXPECT_GT(r.used, 4.f);
    EXPECT_LT(r.used, 0.75f * r.allowed);
    EXPECT_EQ(engine::Store::Of(runtime).GetInt("LevelOpen"), 2);
    EXPECT_EQ(app::FormatResult(r).rfind("level 1: won in ", 0), 0u) << app::FormatResult(r);
}

// A level that ended at time scale 0 leaves nothing behind: the next one plays as it would
// alone, frame for frame.
TEST_F(AutoplayTest, ALevelPlaysTheSameAfterAnotherAsAlone) {
    const app::LevelResult alone = app::PlayLevel(runtime, 2, app::BotOptions{});
    ASSERT_EQ(runtime.TimeScale(), 0.f) << "the level ended at time scale 0";
    const app::LevelResult again = app::PlayLevel(runtime, 2, app::BotOptions{});
    EXPECT_EQ(again.won, alone.won);
    EXPECT_EQ(again.used, alone.used)
        << app::FormatResult(alone) << " / " << app::FormatResult(again);
    EXPECT_EQ(again.lowestHealth, alone.lowestHealth);
}

// The status says what happened, and a broken table is an error with its reason, not a
// level "lost" in silence.
TEST_F(AutoplayTest, ExitStatusIsWonLostOrError) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        int status;
        const char* firstLine;
    };
    const Case cases[] = {
        {"one scout", [](nlohmann::json&) {}, 0, "level 1: won in "},
        {"a scout nobody survives",
         [](nlohmann::json& t) {
             t["kinds"]["scout"]["health"] = 100000;
             t["kinds"]["scout"]["strike"] = -100;
         },
         1, "level 1: lost in "},
        {"an enemy of no known kind",
         [](nlohmann::json& t) { t["levels"][0]["enemies"][0]["kind"] = "dragon"; }, 2,
         "level 1: error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditLevels(c.edit);
        std::ostringstream out;
        EXPECT_EQ(app::RunAutoplay(runtime, app::BotOptions{1, 0, false}, out), c.status)
            << out.str();
        EXPECT_EQ(out.str().rfind(c.firstLine, 0), 0u) << out.str();
        EXPECT_NE(out.str().find(c.status == 2 ? "stopped by an error" : "autoplay: won "),
                  std::string::npos)
            << out.str();
    }
}

// The levels where characters bought for more lost what Kaze, the free one, won: the bot cast
// its standing skills with the enemy at striking distance, and a faster power refill only
// bought it more of those casts.
TEST_F(AutoplayTest, CharactersBoughtForMoreWinTheHardLevelsKazeWins) {
    struct Game {
        int level, character;
    };
    for (const Game g : {Game{17, 0}, Game{17, 1}, Game{17, 3}, Game{18, 0}, Game{18, 1}}) {
        const app::LevelResult r = app::PlayLevel(runtime, g.level, {0, g.character});
        EXPECT_TRUE(r.won) << "character " << g.character << ": " << app::FormatResult(r);
    }
}

std::vector<std::string> TableRows(const std::string& table) {
    std::vector<std::string> rows;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            rows.push_back(line);
    return rows;
}

// Every character on two levels, one table, each game from the same start: a level's row is
// the same after another level as alone, and the store is left as it was found.
TEST_F(AutoplayTest, BalanceTablePlaysEveryCharacterOnEachLevelFromTheSameStart) {
    engine::Store& store = engine::Store::Of(runtime);
    store.SetInt("TotalCoin", 123);
    std::ostringstream two;
    EXPECT_EQ(app::RunBalance(runtime, {1, 0, false, 2}, two), 0) << two.str();
    const std::string table = two.str();

    EXPECT_EQ(table.rfind("balance: 7 characters on levels 1-2", 0), 0u) << table;
    for (const char* name : {"Kaze (0)", "Tora (400)", "Hana (2500)", "Oni (5000)"})
        EXPECT_NE(table.find(name), std::string::npos) << name << "\n" << table;
    const std::vector<std::string> rows = TableRows(table);
    ASSERT_EQ(rows.size(), 2u) << table;
    const std::regex row(R"((\d+) +((won|lost) \d+\.\d/\d+ -?\d+ *){7})");
    for (size_t i = 0; i < rows.size(); ++i) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(rows[i], m, row)) << rows[i];
        EXPECT_EQ(m[1], std::to_string(i + 1)) << rows[i];
    }
    EXPECT_NE(table.find("balance: won 14 of 14; each character won every level a cheaper one won"),
              std::string::npos)
        << table;
    EXPECT_EQ(store.GetInt("TotalCoin"), 123);
    EXPECT_EQ(store.GetInt("LevelOpen"), 0);
    EXPECT_FALSE(store.HasKey("LevelNo"));

    std::ostringstream alone;
    EXPECT_EQ(app::RunBalance(runtime, {2, 0}, alone), 0) << alone.str();
    const std::vector<std::string> aloneRows = TableRows(alone.str());
    ASSERT_EQ(aloneRows.size(), 1u) << alone.str();
    EXPECT_EQ(aloneRows[0], rows[1]);
}

}  // namespace
