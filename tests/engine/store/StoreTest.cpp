/*
 * Checks the settings store as its callers see it: typed reads with defaults, writes that replace
 * one another, reopening, groups, and the refusals and reports a bad file brings. A check of what
 * lasts lets one store go out of scope before opening another on the same path, since a save has
 * one owner at a time. Where the store's own answers are not proof enough, the tests go round it
 * and read the file through a helper, as raw bytes or over a separate SQLite connection. An empty
 * path gives a store held in memory, used where no file matters.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "tests/support/SaveCuts.h"
#include "tests/support/TempDir.h"

using engine::Store;
using engine::StoreError;
using testing_support::TempDir;

namespace {

// Stream buffer iterators take each byte as it is, whitespace included, so the result can be
// compared with what was written. A file that cannot be opened reads as empty.
std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Store, AbsentKeysReadTheirDefaults) {
    TempDir dir;
    Store onFile(dir.path() / "settings.db");
    Store inMemory{std::filesystem::path{}};
    // Both kinds of store go through the same checks, so a default cannot depend on whether a file
    // lies behind it.
    for (Store* store : {&onFile, &inMemory}) {
        SCOPED_TRACE(store->File().empty() ? "in memory" : "on file");
        EXPECT_EQ(store->GetInt("TotalCoin"), 0);
        EXPECT_EQ(store->GetInt("SkinPrefs", -1), -1);
        EXPECT_EQ(store->GetFloat("Sound"), 0.f);
        EXPECT_EQ(store->GetFloat("Sound", 1.f), 1.f);
        EXPECT_EQ(store->GetString("Name"), "");
        EXPECT_EQ(store->GetString("Name", "Ninja"), "Ninja");
        // The reads above passed defaults for some keys; asking for a key must not create it.
        EXPECT_FALSE(store->HasKey("TotalCoin"));
        EXPECT_EQ(store->Find("TotalCoin"), nullptr);
    }
}

TEST(Store, WriteIsVisibleAtOnceAndReplacesAnyOtherType) {
    Store store{std::filesystem::path{}};
    store.SetInt("LevelNo", 5);
    EXPECT_EQ(store.GetInt("LevelNo"), 5);
    EXPECT_TRUE(store.HasKey("LevelNo"));

    // One value per key: a write of another type replaces it, and the old type reads as absent.
    store.SetString("LevelNo", "five");
    EXPECT_EQ(store.GetInt("LevelNo", -1), -1);
    EXPECT_EQ(store.GetString("LevelNo"), "five");
    store.SetFloat("LevelNo", 0.5f);
    EXPECT_EQ(store.GetString("LevelNo", "none"), "none");
    EXPECT_EQ(store.GetFloat("LevelNo"), 0.5f);

    store.DeleteKey("LevelNo");
    EXPECT_FALSE(store.HasKey("LevelNo"));
    EXPECT_EQ(store.GetFloat("LevelNo", 2.f), 2.f);
    store.DeleteKey("NeverWritten");  // harmless
}

TEST(Store, ValuesSurviveAReopen) {
    TempDir dir;
    // The directory does not exist yet: opening makes it.
    const auto file = dir.path() / "nested" / "data" / "settings.db";
    {
        // This store must be closed before the one below opens the same path, or that one would be
        // refused as a second copy.
        Store store(file);
        store.SetInt("TotalCoin", 1250);
        // The two ends of the int range show that neither the sign nor the top bit is lost on the
        // way through the file.
        store.SetInt("Min", INT_MIN);
        store.SetInt("Max", INT_MAX);
        store.SetFloat("Sound", 0.1f);
        store.SetString("Hero", "Kenji \xe5\x89\xa3");
        store.SetString("Empty", "");
        store.SetString("", "empty key");
        store.SetInt("Changed", 1);
        store.SetFloat("Changed", 0.25f);
        store.SetInt("Gone", 7);
        store.DeleteKey("Gone");
        store.SetInt("TotalCoin", 1300);
    }
    Store store(file);
    EXPECT_EQ(store.GetInt("TotalCoin"), 1300);
    EXPECT_EQ(store.GetInt("Min"), INT_MIN);
    EXPECT_EQ(store.GetInt("Max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("Sound"), 0.1f);  // exact: a float survives the trip through double
    EXPECT_EQ(store.GetString("Hero"), "Kenji \xe5\x89\xa3");
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "x"), "");
    EXPECT_EQ(store.GetString(""), "empty key");
    // The key was first an int 1 and then a float 0.25. Only the float may come back, so the int
    // read falls to its default.
    EXPECT_EQ(store.GetInt("Changed", -1), -1);
    EXPECT_EQ(store.GetFloat("Changed"), 0.25f);
    EXPECT_FALSE(store.HasKey("Gone"));
}

// What another program reading the file sees: nothing of a group until it ends, then all.
TEST(Store, AGroupIsSeenAtOnceInMemoryAndReachesTheFileWhole) {
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    const std::vector<std::string> keys = {"TotalCoin", "Tora", "ToraSkin"};
    Store store(file);
    store.SetInt("TotalCoin", 1000);
    {
        Store::Group purchase(store);
        store.SetInt("TotalCoin", 600);
        EXPECT_EQ(store.GetInt("TotalCoin"), 600);
        {
            Store::Group inner(store);  // a group within a group ends with the outer one
            store.SetInt("Tora", 1);
        }
        store.SetInt("ToraSkin", 2);
        EXPECT_FALSE(store.Flush()) << "half a group is not saved";
        EXPECT_FALSE(store.Saved());
        // Read from the file while the outer group is still open: the inner group has ended, yet
        // Tora is absent and the coins are still 1000, not 600.
        EXPECT_EQ(testing_support::ReadSaved(file, keys),
                  (testing_support::SavedInts{{"TotalCoin", 1000}}));
    }
    // No Flush is called after the group: its end alone has to bring the file level with memory.
    EXPECT_TRUE(store.Saved());
    EXPECT_EQ(testing_support::ReadSaved(file, keys),
              (testing_support::SavedInts{{"TotalCoin", 600}, {"Tora", 1}, {"ToraSkin", 2}}));
}

TEST(Store, RefusesAForeignFileWithOneLineAndLeavesItUntouched) {
    TempDir dir;
    std::vector<char> junk(8192);
    // A fixed seed gives the same junk on each run, so a failure can be repeated.
    std::mt19937 rng(42);
    for (char& c : junk) c = static_cast<char>(rng());
    const std::vector<std::pair<const char*, std::vector<char>>> files = {
        {"random bytes", junk},
        {"text", {'k', 'e', 'y', '=', '1', '\n'}},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // Each case gets a directory of its own, so that the entry count at the end sees just this
        // file and whatever the store left beside it.
        const auto sub = dir.path() / what;
        std::filesystem::create_directory(sub);
        const auto file = sub / "settings.db";
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the store opens it.
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
        try {
            Store store(file);
            ADD_FAILURE() << "opened a file that is not a database";
        } catch (const StoreError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg, "settings store " + file.string() +
                               " is not a readable database (file is not a database): move it "
                               "aside or delete it to start fresh");
        }
        EXPECT_EQ(ReadBytes(file), bytes);
        // No journal or log left beside it either.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), {}), 1);
    }
}

TEST(Store, UnopenablePathsThrowOneLineNamingTheFile) {
    TempDir dir;
    std::ofstream(dir.path() / "plain") << "x";
    std::filesystem::create_directory(dir.path() / "folder.db");
    const std::vector<std::filesystem::path> paths = {
        dir.path() / "plain" / "settings.db",  // parent is a file
        dir.path() / "folder.db",              // the path is a directory
    };
    for (const auto& file : paths) {
        SCOPED_TRACE(file.string());
        try {
            Store store(file);
            ADD_FAILURE() << "no error";
        } catch (const StoreError& e) {
            const std::string msg = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix; the rest of the message is left free.
            EXPECT_EQ(msg.rfind("settings store " + file.string() + " ", 0), 0u) << msg;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
        }
    }
}

// A store nobody installed is a fault to see, not a fresh one in memory that loses the saves.
TEST(Store, OfFindsTheInstalledStoreAndNeverMakesOneUp) {
    TempDir dir;
    engine::Runtime withFile;
    auto& installed = withFile.InstallService(std::make_unique<Store>(dir.path() / "settings.db"));
    EXPECT_EQ(&Store::Of(withFile), &installed);

    engine::Runtime bare;
    EXPECT_THROW(Store::Of(bare), engine::MissingService);
    // Checked after the throw: the failed lookup must not have installed a store as a side effect.
    EXPECT_EQ(bare.FindService<Store>(), nullptr);
}

TEST(Store, AValueWiderThanItsTypeIsReportedAndReadsAsUnsetNotCutDown) {
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    {
        Store made(file);  // the table as the store makes it
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 4294967396 is 2^32 + 100, and -2147483649 is one below INT_MIN. 2147483647 is INT_MAX and
    // still fits, while 1e300 is far beyond the largest float, about 3.4e38.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES('TotalCoin', 4294967396),"
                           "('Debt', -2147483649), ('Edge', 2147483647), ('Far', 1e300),"
                           "('Sound', 0.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::SetLogEcho(false);
    engine::LogCapture log;
    {
        Store store(file);
        EXPECT_EQ(store.GetInt("TotalCoin", -1), -1);  // not 100, its low 32 bits
        EXPECT_FALSE(store.HasKey("Debt"));
        EXPECT_FALSE(store.HasKey("Far"));
        EXPECT_EQ(store.GetInt("Edge"), INT_MAX);
        EXPECT_EQ(store.GetFloat("Sound"), 0.5f);
        store.SetInt("Other", 1);  // a write elsewhere leaves the wide rows alone
    }
    engine::SetLogEcho(true);
    const std::string prefix = "error: settings store " + file.string() + ": ";
    EXPECT_TRUE(log.Contains(prefix +
                             "\"TotalCoin\" holds 4294967396, more than a 32-bit int can: it reads "
                             "as unset until the game writes it again"));
    EXPECT_TRUE(log.Contains(prefix + "\"Far\" holds 1e+300, more than a float can: it reads as "
                                      "unset until the game writes it again"));
    // One line each for TotalCoin, Debt and Far; the reads of those keys add no more. Counted
    // before the next open, which meets the same wide rows.
    EXPECT_EQ(log.Lines().size(), 3u);

    Store again(file);
    EXPECT_FALSE(again.HasKey("TotalCoin"));
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'TotalCoin'", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // Read as 64 bits, because a 32-bit column read would itself cut the value to 100 and hide
    // whether the row was kept.
    EXPECT_EQ(sqlite3_column_int64(q, 0), 4294967396);
    // The statement has to go first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(q);
    sqlite3_close(db);
}

}  // namespace
