#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SpawnRonin.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts ronin with `args` and `env` added to this process's environment; its output goes to
// files under `dir`, emptied before it starts (so a poll never reads the last run's lines).
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& dir) {
    const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = testing_support::SpawnRonin(args, out, err, env);
    close(out);
    close(err);
    return pid;
}

Ran Finish(pid_t pid, const fs::path& dir) {
    int raw = 0;
    waitpid(pid, &raw, 0);
    Ran r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.out = Slurp(dir / "out");
    r.err = Slurp(dir / "err");
    return r;
}

class ExitPolicy : public testing::Test {
  protected:
    testing_support::TempDir work;
    fs::path content = work.path() / "content";
    fs::path data = work.path() / "data";

    ExitPolicy() { Fresh(); }
    // The game's own content and an empty data directory.
    void Fresh() {
        fs::remove_all(content);
        fs::remove_all(data);
        fs::create_directories(content);
        fs::copy(fs::path(RONIN_CONTENT) / "data", content / "data", fs::copy_options::recursive);
        fs::create_directories(data);
    }
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    Ran Ronin(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
        env.push_back("RONIN_CONTENT_DIR=" + content.string());
        return Finish(Start(args, env, work.path()), work.path());
    }
};

std::string Shown(const Ran& r) {
    return "status " + std::to_string(r.status) + "\n--- stdout\n" + r.out + "--- stderr\n" + r.err;
}

// Anything that is not the game's own result (a table, a store, a file that cannot be used)
// is exit 2 with the file named on stderr, in every mode.
TEST_F(ExitPolicy, AnErrorIsExitTwoWithTheFileNamedOnStderr) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> args;
        const char* named;  // on stderr
    };
    const std::string db = (data / "settings.db").string();
    const std::string script = (work.path() / "s.txt").string();
    const Case cases[] = {
        {"an empty level table, every level",
         [&] { Write(content / "data/levels.json", "{}"); },
         {"--autoplay"},
         "levels.json"},
        {"an empty level table, level 1",
         [&] { Write(content / "data/levels.json", "{}"); },
         {"--autoplay", "--level", "1"},
         "levels.json"},
        {"a level table the script's scene cannot build",
         [&] {
             Write(content / "data/levels.json", "{}");
             Write(script, "scene GamePlay\nframes 2\n");
         },
         {"--script", script},
         "levels.json"},
        {"a corrupt store",
         [&] { Write(db, std::string(4096, 'x')); },
         {"--autoplay", "--level", "1", "--data-dir", data.string()},
         "settings.db"},
        {"a store that is a directory",
         [&] { fs::create_directories(db); },
         {"--script", script, "--data-dir", data.string()},
         "settings.db"},
        {"a broken ad network file",
         [&] { Write(content / "data/adnet.json", "{"); },
         {"--autoplay", "--level", "1"},
         "adnet.json"},
        {"a broken ad unit file",
         [&] { Write(content / "data/ads.json", "[]"); },
         {"--autoplay", "--level", "1"},
         "ads.json"},
        {"a script that is a directory",
         [] {},
         {"--script", work.path().string()},
         work.path().c_str()},
        {"a script that is missing", [] {}, {"--script", script + ".missing"}, "s.txt.missing"},
        {"a script without end", [] {}, {"--script", "/dev/zero"}, "/dev/zero"},
        {"a content folder that is missing",
         [&] { fs::remove_all(content); },
         {"--autoplay", "--level", "1"},
         "content"},
        {"a content folder that is a file",
         [&] {
             fs::remove_all(content);
             Write(content, "x");
         },
         {"--script", script},
         "content"},
        {"a bad option", [] {}, {"--level", "x"}, "--level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write(script, "frames 1\n");
        c.arrange();
        const Ran r = Ronin(c.args);
        EXPECT_EQ(r.status, 2) << Shown(r);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << Shown(r);
    }
}

// A store another copy holds locked is no lost level either.
TEST_F(ExitPolicy, ALockedStoreIsExitTwo) {
    const std::string db = (data / "settings.db").string();
    ASSERT_EQ(Ronin({"--script", "/dev/null", "--data-dir", data.string()}).status, 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const Ran r = Ronin({"--autoplay", "--level", "1", "--data-dir", data.string()});
    sqlite3_close(holder);
    EXPECT_EQ(r.status, 2) << Shown(r);
    EXPECT_NE(r.err.find("settings.db"), std::string::npos) << Shown(r);
}

// With nowhere for a throwaway save, a machine run says so instead of aborting.
TEST_F(ExitPolicy, NoTempDirectoryIsExitTwo) {
    Write(work.path() / "file", "x");
    for (const std::string& tmp : {std::string("/nonexistent"), (work.path() / "file").string()})
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--autoplay", "--level", "1"},
              std::vector<std::string>{"--script", "/dev/null"}}) {
            SCOPED_TRACE(tmp + " " + args[0]);
            const Ran r = Ronin(args, {"TMPDIR=" + tmp});
            EXPECT_EQ(r.status, 2) << Shown(r);
            EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << Shown(r);
        }
}

// Ended by SIGTERM or SIGINT, a run takes its throwaway save with it, and says how it ended:
// a level cut short is no level lost. (The second path's summary names any run stopped by
// an error "lost ... stopped by an error".)
TEST_F(ExitPolicy, AnInterruptedRunRemovesItsThrowawaySave) {
    Write(work.path() / "long.txt", "start\nseconds 1000000\n");
    const struct {
        std::vector<std::string> args;
        int signal;
    } cases[] = {{{"--script", (work.path() / "long.txt").string()}, SIGTERM},
                 {{"--autoplay", "--level", "all"}, SIGINT},
                 {{"--autoplay", "--second-path"}, SIGTERM}};
    for (const auto& [args, signal] : cases) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const pid_t pid = Start(args, {"RONIN_CONTENT_DIR=" + content.string()}, work.path());
        // Its first line names the throwaway directory.
        std::string first;
        for (int i = 0; i < 500 && first.find('\n') == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            first = Slurp(work.path() / "out");
        }
        const bool named = first.rfind("data dir ", 0) == 0;
        const fs::path dir = named ? fs::path(first.substr(9, first.find(' ', 9) - 9)) : fs::path();
        EXPECT_TRUE(named && fs::exists(dir)) << first;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, signal);
        const Ran r = Finish(pid, work.path());
        EXPECT_EQ(r.status, 128 + signal) << Shown(r);
        if (args[0] == "--autoplay" && args.back() == "all") {
            EXPECT_EQ(r.out.find("lost"), std::string::npos) << Shown(r);
        }
        EXPECT_NE(r.out.find("interrupted by signal " + std::to_string(signal)), std::string::npos)
            << Shown(r);
        if (named) {
            EXPECT_FALSE(fs::exists(dir)) << dir;
        }
    }
}

}  // namespace
