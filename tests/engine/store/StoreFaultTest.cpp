#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/StoreIntegrity.h"
#include "tests/support/TempDir.h"

using engine::Store;
using engine::StoreValue;
using testing_support::FaultyDisk;
using testing_support::TempDir;

namespace {

using Values = std::map<std::string, StoreValue>;

// What a player's evening writes: choose a level and hero, win (coins, the next level open),
// change the sound, buy a skin, replay, reset a key.
std::vector<std::function<void(Store&)>> PlaySession() {
    std::vector<std::function<void(Store&)>> ops;
    int coins = 500;
    for (int level = 1; level <= 12; ++level) {
        ops.push_back([=](Store& s) { s.SetInt("LevelNo", level); });
        ops.push_back([=](Store& s) { s.SetInt("SelectedTank", level % 3); });
        coins += 100 + 10 * level;
        ops.push_back([=](Store& s) { s.SetInt("TotalCoin", coins); });
        ops.push_back([=](Store& s) { s.SetInt("LevelOpen", level + 1); });
        if (level % 4 == 0) {
            ops.push_back(
                [=](Store& s) { s.SetFloat("Sound", 0.25f * static_cast<float>(level / 4)); });
            ops.push_back(
                [=](Store& s) { s.SetString("SkinPrefs", "skin-" + std::to_string(level)); });
            ops.push_back([](Store& s) { s.DeleteKey("ExtraTime"); });
        } else {
            ops.push_back([=](Store& s) { s.SetInt("ExtraTime", level); });
        }
    }
    return ops;
}

const std::vector<std::string> kKeys = {"LevelNo", "SelectedTank", "TotalCoin", "LevelOpen",
                                        "Sound",   "SkinPrefs",    "ExtraTime", "Seeded"};

Values Snapshot(const Store& store) {
    Values v;
    for (const auto& key : kKeys)
        if (const StoreValue* value = store.Find(key)) v[key] = *value;
    return v;
}

using testing_support::IntegrityCheck;

struct Session {
    Values final;      // what the game held in memory at the end
    Values committed;  // the last state the store said was wholly in the file
    std::vector<std::string> reports;
    int writes = 0, syncs = 0, failed = 0;
};

// Seeds a store file, then plays the session on it over the faulty disk, quitting at the end.
Session Play(const std::filesystem::path& file, const FaultyDisk::Fault& fault) {
    {
        Store seed(file);
        seed.SetInt("Seeded", 1);
        seed.SetInt("TotalCoin", 500);
    }
    Session run;
    FaultyDisk disk;
    disk.Arm(fault);
    {
        Store store(file);
        store.SetFaultListener([&](const std::string& line) { run.reports.push_back(line); });
        run.committed = Snapshot(store);
        for (const auto& op : PlaySession()) {
            op(store);
            if (store.Saved()) run.committed = Snapshot(store);
        }
        run.final = Snapshot(store);
    }  // quitting flushes once more
    run.writes = disk.Writes();
    run.syncs = disk.Syncs();
    run.failed = disk.Failed();
    return run;
}

// A disk that fails once, anywhere in the session or while quitting: the next change or the
// quit writes it again, so nothing is lost. A disk that stays full from there on: the file
// keeps the last committed state whole. Either way one report, and a sound file.
TEST(StoreFaults, EveryFailedWriteOrSyncLeavesTheNewValueOrTheLastCommittedOne) {
    TempDir dir;
    const Session clean = Play(dir.path() / "clean.db", {});
    ASSERT_GT(clean.writes, 20);
    ASSERT_GT(clean.syncs, 0);
    EXPECT_TRUE(clean.reports.empty());

    struct Case {
        FaultyDisk::Op op;
        int at;
        bool sticky;
        int rc;
    };
    std::vector<Case> cases;
    const int w = clean.writes, syncs = clean.syncs;
    for (int at : {1, 2, 3, w / 3, w / 2, w - 2, w - 1, w}) {
        cases.push_back({FaultyDisk::Op::Write, at, false, SQLITE_FULL});
        cases.push_back({FaultyDisk::Op::Write, at, true, SQLITE_FULL});
    }
    cases.push_back({FaultyDisk::Op::Write, w / 2, false, SQLITE_IOERR_WRITE});
    for (int at = 1; at <= syncs; ++at) {
        cases.push_back({FaultyDisk::Op::Sync, at, false, SQLITE_IOERR_FSYNC});
        cases.push_back({FaultyDisk::Op::Sync, at, true, SQLITE_IOERR_FSYNC});
    }

    int n = 0;
    for (const Case& c : cases) {
        const auto file = dir.path() / ("case" + std::to_string(n++) + ".db");
        SCOPED_TRACE(std::string(c.op == FaultyDisk::Op::Write ? "write " : "sync ") +
                     std::to_string(c.at) + (c.sticky ? " and after" : " once") + ", rc " +
                     std::to_string(c.rc));
        const Session run = Play(file, {c.op, c.at, c.sticky, c.rc});
        ASSERT_GT(run.failed, 0) << "the fault never fired";
        EXPECT_EQ(IntegrityCheck(file), "ok");

        Values onDisk;
        {
            Store reopened(file);
            onDisk = Snapshot(reopened);
        }
        EXPECT_EQ(run.final, clean.final) << "memory keeps every change whatever the disk does";
        EXPECT_EQ(onDisk, c.sticky ? run.committed : run.final);

        // A fault that cost nothing (the log kept it while quitting) need not be told.
        EXPECT_LE(run.reports.size(), 1u);
        if (onDisk != run.final) {
            EXPECT_EQ(run.reports.size(), 1u) << "lost without a word";
        }
        for (const auto& line : run.reports) {
            EXPECT_EQ(line.rfind("settings store " + file.string() + " cannot be written", 0), 0u)
                << line;
            EXPECT_EQ(line.find("the disk is full") != std::string::npos, c.rc == SQLITE_FULL)
                << line;
        }
    }
}

// One process owns a save: a second copy of the game on it is refused with one line, and
// can open it once the first has closed it.
TEST(StoreFaults, ASecondCopyOnOneSaveIsRefusedUntilTheFirstCloses) {
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    {
        Store first(file);
        first.SetInt("TotalCoin", 900);
        try {
            Store second(file);
            ADD_FAILURE() << "two stores on one file";
        } catch (const engine::StoreError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "settings store " + file.string() +
                          " is in use by another running copy of the game: close that one first "
                          "(two copies on one save would lose each other's progress)");
        }
        first.SetInt("TotalCoin", 950);  // the refusal took nothing from the first
    }
    Store again(file);
    EXPECT_EQ(again.GetInt("TotalCoin"), 950);
}

// Another program holding the file's write lock: a write returns at once (a frame is never
// held up waiting), stays in memory, and reaches the file once the lock goes.
TEST(StoreFaults, ALockedFileNeverHoldsAWriteUpAndGetsItOnceFree) {
    using Clock = std::chrono::steady_clock;
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    std::vector<std::string> reports;
    Store store(file);
    store.SetFaultListener([&](const std::string& line) { reports.push_back(line); });
    store.SetInt("TotalCoin", 100);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = Clock::now();
    store.SetInt("TotalCoin", 700);
    store.SetInt("LevelOpen", 4);
    const auto took = Clock::now() - start;
    // Waiting out the lock took 2 s a write; failing at once takes microseconds, so the
    // bound sits far from both even on a loaded machine under the sanitizers.
    EXPECT_LT(took, std::chrono::milliseconds(1000))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(store.GetInt("TotalCoin"), 700);
    EXPECT_FALSE(store.Saved());
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "settings store " + file.string() +
                              " is busy: another program holds it (database is locked); your "
                              "progress is kept and saved as soon as it lets go");

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Saved());
    EXPECT_EQ(testing_support::IntegrityCheck(file), "ok");
    const Values expected = {{"TotalCoin", 700}, {"LevelOpen", 4}};
    Values onDisk;
    {
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(reader, "SELECT key, value FROM settings", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            onDisk[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                sqlite3_column_int(stmt, 1);
        sqlite3_finalize(stmt);
        sqlite3_close(reader);
    }
    EXPECT_EQ(onDisk, expected);
}

// Deleting the save while the game runs would silently take every later write with it.
TEST(StoreFaults, AFileRemovedWhileTheGameRunsIsMadeAgainFromMemory) {
    for (const bool withLog : {false, true}) {
        SCOPED_TRACE(withLog ? "file and its log removed" : "file removed");
        TempDir dir;
        const auto file = dir.path() / "settings.db";
        std::vector<std::string> reports;
        {
            Store store(file);
            store.SetFaultListener([&](const std::string& line) { reports.push_back(line); });
            store.SetInt("TotalCoin", 700);
            store.SetString("SkinPrefs", "red");
            std::filesystem::remove(file);
            if (withLog) {
                std::filesystem::remove(file.string() + "-wal");
                std::filesystem::remove(file.string() + "-shm");
            }
            store.SetInt("LevelOpen", 4);
            EXPECT_TRUE(store.Saved());
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("was removed while the game ran"), std::string::npos)
            << reports[0];
        EXPECT_EQ(IntegrityCheck(file), "ok");
        Store reopened(file);
        EXPECT_EQ(reopened.GetInt("TotalCoin"), 700);
        EXPECT_EQ(reopened.GetString("SkinPrefs"), "red");
        EXPECT_EQ(reopened.GetInt("LevelOpen"), 4);
    }
}

}  // namespace
