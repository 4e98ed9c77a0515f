#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <vector>
#include <string>

#include "engine/store/Store.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/StoreIntegrity.h"
#include "tests/support/TempDir.h"

namespace {

// A child writes keys as fast as it can and reports each completed write; it is killed
// mid-loop. Every write it reported must be in the file afterwards.
TEST(StoreKill, EveryCompletedWriteSurvivesSigkill) {
    constexpr int32_t kReported = 2000;
    constexpr int kTimeoutMs = 20000;
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        try {
            engine::Store store(file);
            for (int32_t i = 0;; ++i) {
                store.SetInt("k" + std::to_string(i), i);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        } catch (...) {
            _exit(3);
        }
    }
    close(fds[1]);

    int32_t last = -1;
    while (last + 1 < kReported) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, kTimeoutMs) <= 0) break;
        int32_t got[256];
        // Each report is one atomic 4-byte write, so reads come in whole reports.
        const ssize_t n = read(fds[0], got, sizeof got);
        if (n <= 0) break;
        last = got[n / static_cast<ssize_t>(sizeof(int32_t)) - 1];
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_GE(last + 1, kReported) << "the writer stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    engine::Store store(file);
    int lost = 0;
    int32_t firstLost = -1;
    for (int32_t i = 0; i <= last; ++i) {
        if (store.GetInt("k" + std::to_string(i), -1) != i) {
            if (lost++ == 0) firstLost = i;
        }
    }
    EXPECT_EQ(lost, 0) << "first lost write k" << firstLost << " of " << last + 1;
}

using Ints = std::map<std::string, int>;
const Ints kBefore = {{"TotalCoin", 5000}, {"LevelOpen", 3}};
const Ints kAfter = {{"TotalCoin", 1400}, {"LevelOpen", 3}, {"Ryu", 1}, {"RyuSkin", 2}};

Ints Saved(const engine::Store& store) {
    Ints out;
    for (const char* key : {"TotalCoin", "LevelOpen", "Ryu", "RyuSkin"})
        if (store.HasKey(key)) out[key] = store.GetInt(key);
    return out;
}

// A purchase: the price, what it buys and the choice it makes. `killAfter` > 0 kills the
// process after that many of its writes, before the group ends.
void Purchase(engine::Store& store, int killAfter) {
    engine::Store::Group purchase(store);
    const std::pair<const char*, int> writes[] = {{"TotalCoin", 1400}, {"Ryu", 1}, {"RyuSkin", 2}};
    int made = 0;
    for (const auto& [key, value] : writes) {
        store.SetInt(key, value);
        if (++made == killAfter) raise(SIGKILL);
    }
}

// A group killed after each of its writes, and at each file write its commit makes (and
// while closing): the save is as before the group or as after it, never between.
TEST(StoreKill, AGroupKilledAnywhereIsSavedWholeOrNotAtAll) {
    using testing_support::FaultyDisk;
    testing_support::TempDir dir;
    int n = 0;
    const auto seeded = [&] {
        const auto file = dir.path() / ("save" + std::to_string(n++) + ".db");
        engine::Store seed(file);
        seed.SetInt("TotalCoin", 5000);
        seed.SetInt("LevelOpen", 3);
        return file;
    };
    int fileWrites = 0;
    {
        const auto file = seeded();
        FaultyDisk disk;
        {
            engine::Store store(file);
            disk.Arm({});
            Purchase(store, 0);
        }
        fileWrites = disk.Writes();
        engine::Store reopened(file);
        ASSERT_EQ(Saved(reopened), kAfter);
    }
    ASSERT_GT(fileWrites, 0);

    struct Cut {
        int afterSet, beforeFileWrite;
    };
    std::vector<Cut> cuts;
    for (int set = 1; set <= 3; ++set) cuts.push_back({set, 0});
    for (int write = 1; write <= fileWrites; ++write) cuts.push_back({0, write});
    int before = 0, after = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.afterSet ? "killed after set " + std::to_string(cut.afterSet)
                                  : "killed at file write " + std::to_string(cut.beforeFileWrite));
        const auto file = seeded();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FaultyDisk disk;
            {
                engine::Store store(file);
                FaultyDisk::Fault die;
                die.at = cut.beforeFileWrite;
                die.die = true;
                disk.Arm(die);
                Purchase(store, cut.afterSet);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ASSERT_EQ(testing_support::IntegrityCheck(file), "ok");
        engine::Store reopened(file);
        const Ints saved = Saved(reopened);
        EXPECT_TRUE(saved == kBefore || saved == kAfter)
            << "TotalCoin " << reopened.GetInt("TotalCoin") << ", Ryu " << reopened.GetInt("Ryu")
            << ", RyuSkin " << reopened.GetInt("RyuSkin");
        before += saved == kBefore;
        after += saved == kAfter;
    }
    // Both ends were reached, or the cuts missed the commit.
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
}

}  // namespace
