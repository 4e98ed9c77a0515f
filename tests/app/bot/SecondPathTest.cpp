/*
 * Boots the game headless on a temporary save and lets the bot play the second path from the menu,
 * once well and once clumsily, checking both the returned result and the stage lines written to a
 * stream. A further test needs no running game: it hands stage records to the formatter and
 * compares the text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Boot.h"
#include "app/bot/SecondPath.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

// The game as `ronin --autoplay --second-path` starts it: the bot starts at the menu as the
// player does.
class SecondPathTest : public testing_support::SceneFixture {
  protected:
    // Holds the save that Boot opens. Each test gets a fresh fixture and so a fresh directory, and
    // nothing one run buys reaches the next.
    testing_support::TempDir data;
    SecondPathTest() {
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        std::string error;
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed boot is recorded
        // here and the test body still runs.
        if (!app::Boot(runtime, options, error)) ADD_FAILURE() << error;
    }
};

TEST_F(SecondPathTest, PlayedWellItWinsAndComesBackToTheMenu) {
    std::ostringstream out;
    const app::SecondPathResult r = app::PlaySecondPath(runtime, false, out);
    EXPECT_TRUE(r.won) << out.str();
    EXPECT_EQ(r.endedAt, "play again: menu");
    ASSERT_NE(runtime.ActiveScene(), nullptr);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Menu");
    // Everything the passage carried stayed behind.
    for (const auto& root : runtime.PersistentScene().Roots())
        for (const char* carried : {"UI Root", "PlayerNinja", "Main Camera", "Joystick", "Boss",
                                    "TransPoint1", "TransPoint2", "SalesMan"})
            EXPECT_NE(root->name, carried);
    // It bought its key with stones on the way: the second door opened.
    EXPECT_NE(out.str().find("door 2 open"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("shop: "), std::string::npos);
}

TEST_F(SecondPathTest, PlayedClumsilyTheBossKillsTheHero) {
    std::ostringstream out;
    const app::SecondPathResult r = app::PlaySecondPath(runtime, true, out);
    EXPECT_FALSE(r.won) << out.str();
    EXPECT_EQ(r.endedAt, "hero dead") << out.str();
    EXPECT_EQ(r.lowestHealth, 0);
}

// Health -1 marks a missing hero and drops the counts from the line, while health 0 is a hero who
// still gets them all. Time is printed to one decimal, so 2.f reads 2.0.
TEST(SecondPathLine, NamesEveryCountOrSaysThereIsNoHero) {
    const struct {
        app::StageLine line;
        const char* text;
    } cases[] = {
        {{"shop", 40.1f, 97, 10, 5, 1, 4, 0},
         "shop: t 40.1 s, health 97, coins 10, stones 5, keys 1, potions 4 health, 0 power"},
        {{"door 1 open", 25.7f, 0, 120, 10, 0, 1, 2},
         "door 1 open: t 25.7 s, health 0, coins 120, stones 10, keys 0, potions 1 health, 2 "
         "power"},
        {{"menu", 2.f, -1, 0, 0, 0, 0, 0}, "menu: t 2.0 s, no hero on screen"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::FormatStage(c.line), c.text);
}

}  // namespace
