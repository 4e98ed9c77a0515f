#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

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
            EXPECT_EQ(error.rfind("--seconds needs a number from 0 to 1e9", 0), 0u) << error;
        }
    }
}

}  // namespace
