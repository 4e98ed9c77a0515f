#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "tests/support/SpawnRonin.h"
#include "tests/support/StoreIntegrity.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Killed {
    std::vector<std::string> lines;  // what the run printed before it died
    bool killed = false;             // false: it finished first
    int status = 0;
};

// Runs ronin with `args`, reading its output, and kills it with SIGKILL after `after`.
Killed RunAndKill(const std::vector<std::string>& args, std::chrono::microseconds after) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const int null = open("/dev/null", O_WRONLY);
    const pid_t pid = testing_support::SpawnRonin(args, out[1], null);
    close(null);
    close(out[1]);
    Killed k;
    std::string pending;
    const auto deadline = Clock::now() + after;
    bool open = true;
    while (open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            open = false;
        else
            pending.append(buf, static_cast<size_t>(n));
    }
    k.killed = kill(pid, SIGKILL) == 0;
    waitpid(pid, &k.status, 0);
    k.killed = k.killed && WIFSIGNALED(k.status);
    // Lines already written to the pipe before the kill were printed, so reported.
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) pending.append(buf, static_cast<size_t>(n));
    close(out[0]);
    size_t start = 0;
    for (size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1)
        k.lines.push_back(pending.substr(start, nl - start));
    return k;
}

using testing_support::IntegrityCheck;

int EnvInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

// A bot killed at random moments, on one save that lives across the kills as a player's
// does. After each kill the store file is sound and every level the run reported won has
// opened the next; where the bot only earns (the level autoplay), no coin once saved is gone.
// A run that ends before its kill exits 0, or at most `worstExit` (a bot that resumes a save
// it did not start may fairly lose), never 2 (an error).
void KillAtRandom(const std::vector<std::string>& bot, int runs, int spanMs, bool coinsOnlyGrow,
                  int worstExit) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.db";
    std::mt19937 rng(static_cast<uint32_t>(EnvInt("RONIN_KILL_SEED", 20261224)));
    std::uniform_int_distribution<int> moment(0, spanMs * 1000);
    const std::regex won(R"(level (\d+): (?:\w+ )?won in .*)");
    int coins = 0, killedRuns = 0, reportedWins = 0;
    std::vector<std::string> args = {"--headless", "--autoplay"};
    args.insert(args.end(), bot.begin(), bot.end());
    args.insert(args.end(), {"--data-dir", dir.path().string()});
    for (int i = 0; i < runs; ++i) {
        const auto after = std::chrono::microseconds(moment(rng));
        SCOPED_TRACE("run " + std::to_string(i) + ", killed after " +
                     std::to_string(after.count()) + " us");
        const Killed k = RunAndKill(args, after);
        killedRuns += k.killed;
        if (!k.killed) {
            EXPECT_TRUE(WIFEXITED(k.status) && WEXITSTATUS(k.status) <= worstExit)
                << k.status << (k.lines.empty() ? "" : ": " + k.lines.back());
        }
        if (!k.lines.empty()) {
            EXPECT_EQ(k.lines[0], "data dir " + dir.path().string());
        }
        if (!std::filesystem::exists(file)) {
            // Killed before the store was made; nothing was reported either.
            EXPECT_LE(k.lines.size(), 1u);
            continue;
        }
        ASSERT_EQ(IntegrityCheck(file), "ok");
        engine::Store store(file);
        int lastWon = 0;
        for (const auto& line : k.lines) {
            std::smatch m;
            if (std::regex_match(line, m, won)) {
                lastWon = std::stoi(m[1]);
                ++reportedWins;
            }
        }
        if (lastWon > 0) {
            EXPECT_GE(store.GetInt("LevelOpen"), std::min(lastWon + 1, 20));
        }
        if (coinsOnlyGrow) {
            EXPECT_GE(store.GetInt("TotalCoin"), coins) << "coins saved earlier are gone";
        }
        coins = store.GetInt("TotalCoin");
    }
    // The moments must land inside runs, not after them, or nothing was tested.
    EXPECT_GE(killedRuns, runs * 8 / 10);
    std::printf(
        "kill runs of%s: %d of %d killed mid-run, %d reported wins checked, %d coins at "
        "the end\n",
        [&] {
            std::string b;
            for (const auto& w : bot) b += " " + w;
            return b;
        }()
            .c_str(),
        killedRuns, runs, reportedWins, coins);
}

TEST(KillRun, LevelAutoplayLosesNothingItReported) {
    KillAtRandom({"--level", "all"}, EnvInt("RONIN_KILL_RUNS", 50), 1200, true, 0);
}

TEST(KillRun, CampaignAndSecondPathBotsLeaveASoundStore) {
    KillAtRandom({"--campaign"}, EnvInt("RONIN_KILL_RUNS", 50) / 5, 1000, false, 1);
    KillAtRandom({"--second-path"}, EnvInt("RONIN_KILL_RUNS", 50) / 5, 600, false, 1);
}

}  // namespace
