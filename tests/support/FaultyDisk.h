#pragma once
#include <sqlite3.h>

namespace testing_support {

// A disk that fails on cue: while it lives it is SQLite's default file system, counting every
// write and sync of every file, and making the chosen one fail (a write is torn: half of it
// reaches the file first). `sticky` keeps failing every later call of that kind too, as a
// full disk does; `die` kills the process (SIGKILL) just before that call instead, as a
// player's kill would cut it there. One at a time.
class FaultyDisk {
  public:
    enum class Op { Write, Sync };
    struct Fault {
        Op op = Op::Write;
        int at = 0;  // 1-based call to fail; 0: never
        bool sticky = false;
        int rc = SQLITE_FULL;
        bool die = false;
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Arm(const Fault& fault);
    int Writes() const;
    int Syncs() const;
    int Failed() const;  // calls failed so far
};

}  // namespace testing_support
