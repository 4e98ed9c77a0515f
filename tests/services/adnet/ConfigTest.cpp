/*
 * Covers the two ways settings reach adnet::Config: a JSON file, through Load or Parse, and a
 * comma-separated override string, through ApplyOverride. Each reports failure by returning false
 * and filling an error text. The tests check the values that were read and also that the message
 * points to what was wrong.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/adnet/Config.h"

namespace {

using adnet::Config;

// Checks the bounds loosely rather than exact values, so the shipped settings can be tuned without
// touching this test.
TEST(AdnetConfig, ShippedFileLoads) {
    Config c;
    std::string error;
    ASSERT_TRUE(Config::Load(Config::DefaultPath(), c, error)) << error;
    EXPECT_GE(c.loadDelaySeconds, 0);
    EXPECT_LE(c.bannerFill, 1);
}

TEST(AdnetConfig, ReadsEveryField) {
    Config c;
    std::string error;
    ASSERT_TRUE(Config::Parse(R"({
        "fill": {"banner": 0.5, "interstitial": 0, "rewarded": 1},
        "loadDelaySeconds": 2.5,
        "viewer": {"video": "close-early", "videoSeconds": 7, "closeEarlySeconds": 1,
                   "interstitialAutoCloseSeconds": 0},
        "reward": {"type": "gold", "amount": 3},
        "deterministic": true, "seed": 9})",
                              "x.json", c, error))
        << error;
    // Exact comparison is fine here, as 0.5 and 2.5 have exact binary representations.
    EXPECT_EQ(c.bannerFill, 0.5);
    EXPECT_EQ(c.interstitialFill, 0);
    EXPECT_EQ(c.rewardedFill, 1);
    EXPECT_EQ(c.loadDelaySeconds, 2.5);
    EXPECT_EQ(c.video, adnet::VideoViewer::CloseEarly);
    EXPECT_EQ(c.videoSeconds, 7);
    EXPECT_EQ(c.closeEarlySeconds, 1);
    EXPECT_EQ(c.interstitialAutoCloseSeconds, 0);
    EXPECT_EQ(c.rewardType, "gold");
    EXPECT_EQ(c.rewardAmount, 3);
    EXPECT_TRUE(c.deterministic);
    EXPECT_EQ(c.seed, 9u);
}

TEST(AdnetConfig, BadFilesNameTheFileAndTheField) {
    // Each pair is a broken document and the text its error must contain. They cover values out of
    // range, wrong types, an unknown viewer word, a top level that isn't an object, and malformed
    // JSON.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fill": {"banner": 1.5}})", "fill.banner"},
        {R"({"fill": {"rewarded": "all"}})", "fill.rewarded"},
        {R"({"fill": 1})", "\"fill\""},
        {R"({"loadDelaySeconds": -1})", "loadDelaySeconds"},
        {R"({"viewer": {"video": "sometimes"}})", "viewer.video"},
        {R"({"viewer": {"interstitialAutoCloseSeconds": "3"}})",
         "viewer.interstitialAutoCloseSeconds"},
        {R"({"deterministic": "yes"})", "deterministic"},
        {R"({"reward": {"type": 4}})", "reward.type"},
        {R"([1, 2])", "top level"},
        {R"({"fill": )", "not valid JSON"},
        {R"({"loadDelaySeconds": 1e999})", "not valid JSON"},  // overflows a double
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(text);
        Config c;
        // A marker value that none of the documents sets; finding it intact shows that a failed
        // parse left it alone.
        c.seed = 77;
        std::string error;
        EXPECT_FALSE(Config::Parse(text, "data/adnet.json", c, error));
        EXPECT_NE(error.find("data/adnet.json"), std::string::npos) << error;
        EXPECT_NE(error.find(field), std::string::npos) << error;
        EXPECT_EQ(c.seed, 77u);  // a bad file changes nothing
    }
    Config c;
    std::string error;
    EXPECT_FALSE(Config::Load("/nonexistent/adnet.json", c, error));
    EXPECT_EQ(error, "/nonexistent/adnet.json: cannot be read");
}

TEST(AdnetConfig, CommandLineOverrides) {
    Config c;
    std::string error;
    ASSERT_TRUE(
        c.ApplyOverride("fill=0,delay=0.25,viewer=manual,interstitialClose=0,"
                        "deterministic=on,fill.rewarded=1",
                        error))
        << error;
    EXPECT_EQ(c.bannerFill, 0);
    EXPECT_EQ(c.interstitialFill, 0);
    EXPECT_EQ(c.rewardedFill, 1);
    EXPECT_EQ(c.loadDelaySeconds, 0.25);
    EXPECT_EQ(c.video, adnet::VideoViewer::Manual);
    EXPECT_EQ(c.interstitialAutoCloseSeconds, 0);
    EXPECT_TRUE(c.deterministic);

    for (const char* bad :
         {"fill=2", "fill", "delay=soon", "viewer=maybe", "colour=red", "deterministic=perhaps"}) {
        SCOPED_TRACE(bad);
        Config d;
        // Emptied so that a message from the previous round can't satisfy the search below.
        error.clear();
        EXPECT_FALSE(d.ApplyOverride(bad, error));
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

}  // namespace
