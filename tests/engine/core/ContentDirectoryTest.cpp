#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

// With nothing named and no content in any place looked at, the error lists every one of them,
// so the player can see where the game expected it.
TEST(ContentDirectory, NoContentAnywhereNamesEveryPlaceLookedAt) {
    testing_support::TempDir root;
    const std::vector<fs::path> places = {root.path() / "bin" / "content",
                                          root.path() / "share" / "games" / "ronin"};
    const std::string error = engine::MissingContent(places);
    for (const fs::path& place : places)
        EXPECT_NE(error.find(place.string()), std::string::npos) << error;
    EXPECT_NE(error.find("RONIN_CONTENT_DIR"), std::string::npos) << error;
    fs::create_directories(places[1] / "data");
    EXPECT_EQ(engine::MissingContent(places), "");
}

// Named by $RONIN_CONTENT_DIR, a folder is the only place looked at: a wrong name is an error
// naming it, never other content played in its place.
TEST(ContentDirectory, ANamedFolderIsTheOnlyPlaceAndAWrongOneIsAnError) {
    testing_support::TempDir root;
    const fs::path good = root.path() / "good", empty = root.path() / "empty",
                   file = root.path() / "file", missing = root.path() / "missing";
    fs::create_directories(good / "data");
    fs::create_directories(empty);
    { std::ofstream(file) << "x"; }
    const struct {
        fs::path named;
        const char* problem;  // null: fine
    } cases[] = {{good, nullptr},
                 {missing, "does not exist"},
                 {file, "is not a folder"},
                 {empty, "has no data/ folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        setenv("RONIN_CONTENT_DIR", c.named.c_str(), 1);
        std::string error;
        EXPECT_EQ(engine::CheckContentDirectory(error), c.problem == nullptr) << error;
        EXPECT_EQ(engine::ContentDirectory(), c.named);
        if (c.problem) {
            EXPECT_NE(error.find(c.named.string() + " " + c.problem), std::string::npos) << error;
        }
    }
    unsetenv("RONIN_CONTENT_DIR");
    std::string error;
    EXPECT_TRUE(engine::CheckContentDirectory(error));
    EXPECT_NE(engine::ContentDirectory(), missing);
}

}  // namespace
