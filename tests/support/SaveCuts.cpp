/*
 * Repeats a change to a saved file with the disk filling up one write later each round, and
 * collects what a separate connection then finds in the file.
 */
#include "tests/support/SaveCuts.h"

#include <sqlite3.h>

#include <memory>

#include "engine/store/Store.h"
#include "tests/support/FaultyDisk.h"

namespace testing_support {

// A key without a row is left out of the result, and a file that cannot be opened gives an empty
// one.
SavedInts ReadSaved(const std::filesystem::path& file, const std::vector<std::string>& keys) {
    SavedInts saved;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        for (const std::string& key : keys) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) saved[key] = sqlite3_column_int(stmt, 0);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    // SQLite wants the handle closed even when opening failed.
    sqlite3_close(db);
    return saved;
}

std::vector<SavedInts> SavesCutAtEachWrite(engine::Runtime& runtime,
                                           const std::filesystem::path& dir,
                                           const std::vector<std::string>& keys,
                                           const std::function<void()>& setUp,
                                           const std::function<void()>& change) {
    std::vector<SavedInts> saves;
    FaultyDisk disk;
    int writes = 0;
    // Round 0 fails nothing and measures the number of writes; with three writes, rounds 0 to 3
    // give four saves.
    for (int cut = 0; cut <= writes; ++cut) {
        const auto file = dir / ("cut" + std::to_string(cut) + ".db");
        disk.Arm({});
        runtime.InstallService(std::make_unique<engine::Store>(file));
        setUp();
        // Arming again restarts the count, so cut refers to the change's own writes and not to
        // those of setUp.
        disk.Arm({FaultyDisk::Op::Write, cut, true, SQLITE_FULL});
        change();
        if (cut == 0) writes = disk.Writes();
        saves.push_back(ReadSaved(file, keys));
        disk.Arm({});
        // Replaces the store on this round's file, so none of them is still installed when the
        // disk goes.
        runtime.InstallService(std::make_unique<engine::Store>(std::filesystem::path()));
    }
    return saves;
}

}  // namespace testing_support
