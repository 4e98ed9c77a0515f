/*
 * Checks how the content folder is chosen from an ordered list of candidates. A candidate counts
 * only if it is a folder holding a "data" folder, and the last entry is returned when none
 * qualifies. The tests build the candidates inside a temporary directory.
 */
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

    // Folders are then created from low priority to high, so each new one must take over from the
    // previous answer. Creating env first would hide the rest.
    EXPECT_EQ(engine::FirstContentDirectory(all), source);  // nothing there: the last
    fs::create_directories(installed / "data");
    EXPECT_EQ(engine::FirstContentDirectory(all), installed);
    // A build tree's own folder of that name (a benchmark folder's build) holds no tables.
    fs::create_directories(beside / "CMakeFiles");
    EXPECT_EQ(engine::FirstContentDirectory(all), installed);
    fs::create_directories(beside / "data");
    EXPECT_EQ(engine::FirstContentDirectory(all), beside);
    fs::create_directories(env / "data");
    EXPECT_EQ(engine::FirstContentDirectory(all), env);
}

TEST(ContentDirectory, AFileIsNotAFolder) {
    testing_support::TempDir root;
    // Two near misses come before the good folder: a plain file named like a candidate, and a
    // folder whose "data" is a file. The unmade last entry shows that good is not chosen as the
    // fallback.
    const fs::path file = root.path() / "content", tablesAsFile = root.path() / "a",
                   good = root.path() / "b";
    { std::ofstream(file) << "x"; }
    fs::create_directories(tablesAsFile);
    { std::ofstream(tablesAsFile / "data") << "x"; }
    fs::create_directories(good / "data");
    EXPECT_EQ(engine::FirstContentDirectory({file, tablesAsFile, good, root.path() / "last"}),
              good);
}

}  // namespace
