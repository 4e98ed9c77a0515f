#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/store/Store.h"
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

}  // namespace
