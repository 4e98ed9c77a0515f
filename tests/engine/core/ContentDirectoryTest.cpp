#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentDirectory.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(ContentDirectory, TheFirstPlaceThatExistsWinsAndTheLastIsTheFallback) {
    testing_support::TempDir root;
    const fs::path env = root.path() / "env", beside = root.path() / "bin" / "content",
                   installed = root.path() / "share" / "ronin" / "content",
                   source = root.path() / "src" / "content";
    const std::vector<fs::path> all = {env, beside, installed, source};

    EXPECT_EQ(engine::FirstContentDirectory(all), source);  // nothing there: the last
    fs::create_directories(installed);
    EXPECT_EQ(engine::FirstContentDirectory(all), installed);
    fs::create_directories(beside);
    EXPECT_EQ(engine::FirstContentDirectory(all), beside);
    fs::create_directories(env);
    EXPECT_EQ(engine::FirstContentDirectory(all), env);
}

TEST(ContentDirectory, AFileIsNotAFolder) {
    testing_support::TempDir root;
    const fs::path file = root.path() / "content";
    { std::ofstream(file) << "x"; }
    EXPECT_EQ(engine::FirstContentDirectory({file, root.path()}), root.path());
}

}  // namespace
