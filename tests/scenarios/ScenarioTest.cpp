/*
 * Turns the .txt scripts of a directory into tests of their own. The names are collected when the
 * tests are registered, and a test builds the path again from its name, boots the app and lets the
 * driver run the script, with 0 as success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Options.h"
#include "app/driver/Driver.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

std::filesystem::path ScenarioDir() {
    return RONIN_SCENARIO_DIR;
}

std::vector<std::string> Scripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioDir()))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the test order the same on different machines.
    std::sort(names.begin(), names.end());
    return names;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

// Each script runs as `ronin --headless --script` would: a fresh data directory, the
// deterministic ad network, the real build list.
TEST_P(Scenario, Holds) {
    // Declared before the runtime, so the directory is removed only after the runtime is gone.
    testing_support::TempDir data;
    app::Options options;
    options.headless = true;
    options.dataDir = data.path().string();
    engine::SetLogEcho(false);
    engine::Runtime runtime;
    std::string error;
    ASSERT_TRUE(app::Boot(runtime, options, error)) << error;
    std::ostringstream out;
    driver::Driver driver(runtime, out);
    app::ConnectDriver(driver);
    const std::string file = (ScenarioDir() / (GetParam() + ".txt")).string();
    EXPECT_EQ(driver.RunFile(file), 0) << out.str();
    engine::SetLogEcho(true);
}

// The script's name becomes the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(Scripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
