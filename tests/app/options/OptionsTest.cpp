/*
 * Feeds argument lists to app::ParseOptions and checks the verdict it returns, the fields it fills
 * and the error text it leaves. Tables of cases drive the loops, and each pass makes its own
 * Options and error string, so nothing set by one parse can colour the next. The tests that accept
 * an input also pin how its meaning is spread over the fields.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// The limits themselves are good: 0 and 1e9 pass, while -1 and 1e30 fail. "nan" and "inf" are
// forms that standard number parsing takes, so parsing alone is not enough, and "3s" shows that
// the whole text must be the number.
TEST(Options, SecondsMustBeAFiniteLengthOfRun) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"0", true},   {"2.5", true},   {"1e9", true}, {"nan", false}, {"inf", false},
                 {"-1", false}, {"1e30", false}, {"", false},   {"3s", false}};
    for (const Case& c : cases) {
        app::Options options;
        std::string error;
        EXPECT_EQ(app::ParseOptions({"--headless", "--seconds", c.text}, options, error), c.ok)
            << c.text << ": " << error;
        if (!c.ok) {
            // rfind from position 0 matches only at the start, so the message may go on after this
            // prefix.
            EXPECT_EQ(error.rfind("--seconds needs a number from 0 to 1e9", 0), 0u) << error;
        }
    }
}

}  // namespace

namespace {

// Options whose other half would be ignored are refused with one line.
TEST(Options, ContradictoryOptionsAreRefused) {
    // Some rows hold no conflict: "ultra" is a value that is not accepted, and a lone --balance or
    // --window lacks the option that gives it a meaning.
    const std::vector<std::vector<std::string>> refused = {
        {"--headless", "--screenshot", "a.png"},
        {"--headless", "--fullscreen"},
        {"--script", "s.txt", "--window", "800x600"},
        {"--autoplay", "--vsync", "off"},
        {"--autoplay", "--script", "s.txt"},
        {"--bench-frames", "9", "--level", "3", "--scene", "Scene1"},
        {"--quality", "ultra"},
        {"--balance"},
        {"--autoplay", "--balance", "--character", "2"},
        {"--autoplay", "--balance", "--campaign"},
        {"--bench-frames", "9", "--level", "3-5"},
        {"--replay", "r.replay", "--autoplay"},
        {"--replay", "r.replay", "--record", "s.replay"},
        {"--replay", "r.replay", "--ads", "fill=0"},
        {"--bench-frames", "9", "--record", "r.replay"},
        {"--window"},
        {"--replay", "r.replay", "--window", "800x600"},
    };
    for (const auto& args : refused) {
        app::Options options;
        std::string error;
        EXPECT_FALSE(app::ParseOptions(args, options, error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // A bare --window is refused alone but accepted with --replay, where it sets watchReplay and
    // leaves windowSize empty.
    app::Options watch;
    std::string why;
    ASSERT_TRUE(app::ParseOptions({"--replay", "r.replay", "--window"}, watch, why)) << why;
    EXPECT_TRUE(watch.watchReplay);
    EXPECT_FALSE(watch.windowSize);
    app::Options options;
    std::string error;
    ASSERT_TRUE(app::ParseOptions({"--fullscreen", "--window", "800x600", "--vsync", "off"},
                                  options, error))
        << error;
    EXPECT_TRUE(options.fullscreen && options.windowSize);
    EXPECT_EQ(options.vsync, 0);
    EXPECT_FALSE(app::ParseOptions({"--vsync", "maybe"}, options, error));

    app::Options bench;
    ASSERT_TRUE(app::ParseOptions(
        {"--bench-frames", "9", "--scene", "Scene2", "--quality", "low", "--window", "1920x1080"},
        bench, error))
        << error;
    EXPECT_EQ(bench.scene, "Scene2");
    EXPECT_EQ(bench.quality, app::Quality::Low);
}

}  // namespace

namespace {

TEST(Options, LevelIsOneARunOrAll) {
    struct Case {
        const char* text;
        bool ok;
        // A lastLevel of 0 means no range was given: "3" yields 3 and 0, while "4-4" yields 4 and
        // 4. "all" yields 0 and 0, which cannot clash with a real level because "0" and "0-2" are
        // refused. Rows that fail never have these two read.
        int level, lastLevel;
    } cases[] = {{"3", true, 3, 0},      {"3-5", true, 3, 5},  {"4-4", true, 4, 4},
                 {"all", true, 0, 0},    {"5-3", false, 0, 0}, {"0", false, 0, 0},
                 {"-1", false, 0, 0},    {"0-2", false, 0, 0}, {"3-", false, 0, 0},
                 {"3-5-7", false, 0, 0}, {"", false, 0, 0}};
    for (const Case& c : cases) {
        app::Options options;
        std::string error;
        EXPECT_EQ(app::ParseOptions({"--autoplay", "--level", c.text}, options, error), c.ok)
            << c.text << ": " << error;
        if (c.ok) {
            EXPECT_EQ(options.level, c.level) << c.text;
            EXPECT_EQ(options.lastLevel, c.lastLevel) << c.text;
        }
    }
    app::Options balance;
    std::string error;
    EXPECT_TRUE(app::ParseOptions({"--autoplay", "--balance", "--level", "1-2", "--clumsy"},
                                  balance, error))
        << error;
    EXPECT_TRUE(balance.balance && balance.clumsy);
}

}  // namespace
