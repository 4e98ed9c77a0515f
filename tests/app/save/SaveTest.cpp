#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "tests/support/SpawnRonin.h"
#include "tests/support/TempDir.h"

namespace {

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;  // its stdout
    int err = -1;         // its stderr
};

Child Start(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = testing_support::SpawnRonin(args, out[1], err[1]);
    close(out[1]);
    close(err[1]);
    return {pid, fdopen(out[0], "r"), err[0]};
}

std::string Line(FILE* in) {
    char buf[512];
    return fgets(buf, sizeof buf, in) ? std::string(buf) : std::string();
}

std::string Rest(int fd) {
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
    return all;
}

struct Ended {
    std::string out, err;
    int status = -1;  // the exit status, or 128 + the signal
};

// Reads the child's output to its end and waits for it.
Ended RunToEnd(Child& c) {
    Ended e;
    for (std::string line; !(line = Line(c.out)).empty();) e.out += line;
    e.err = Rest(c.err);
    int status = 0;
    waitpid(c.pid, &status, 0);
    fclose(c.out);
    close(c.err);
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return e;
}

// Two copies on one save would each write their own coin total over the other's: the second
// is refused at start-up with one clear line, and the first plays on untouched.
TEST(TwoCopies, TheSecondCopyOnOneSaveIsRefusedAndTheFirstPlaysOn) {
    testing_support::TempDir dir;
    const std::vector<std::string> bot = {"--headless", "--autoplay", "--level",
                                          "all",        "--data-dir", dir.path().string()};
    Child first = Start(bot);
    ASSERT_GT(first.pid, 0);
    EXPECT_EQ(Line(first.out), "data dir " + dir.path().string() + "\n");
    // A level played means the first copy holds the save.
    EXPECT_EQ(Line(first.out).rfind("level 1: won", 0), 0u);

    Child second = Start(bot);
    ASSERT_GT(second.pid, 0);
    const Ended refused = RunToEnd(second);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("ronin: settings store " + (dir.path() / "settings.db").string() +
                               " is in use by another running copy of the game"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out.find("level 1"), std::string::npos) << "it played: " << refused.out;

    EXPECT_EQ(RunToEnd(first).status, 0) << "the first copy won every level";
}

// Another program holding the save's write lock for the whole run: play goes on (that a write
// never waits for the lock is the store's own test), and what could not be saved makes the
// run an error at its end, with the reason on stderr.
TEST(LockedSave, PlayGoesOnAtFullSpeedAndTheUnsavedEndIsAnError) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.db";
    { engine::Store made(file); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Child run =
        Start({"--headless", "--autoplay", "--second-path", "--data-dir", dir.path().string()});
    ASSERT_GT(run.pid, 0);
    const Ended ended = RunToEnd(run);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_NE(ended.out.find("second path: won"), std::string::npos) << ended.out;
    EXPECT_EQ(ended.status, 2);
    EXPECT_NE(ended.err.find("settings store " + file.string() + " is busy"), std::string::npos)
        << ended.err;
    EXPECT_NE(ended.err.find("could not be saved"), std::string::npos) << ended.err;
}

}  // namespace

namespace {

// A window the display cannot show is refused before anything is kept: the next start would
// otherwise try it again.
TEST(WindowSize, ASizeTheDisplayCannotShowIsRefusedAndNotKept) {
    testing_support::TempDir dir;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a display without a display server
    Child run = Start({"--window", "20000x20000", "--data-dir", dir.path().string()});
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_GT(run.pid, 0);
    const Ended ended = RunToEnd(run);
    EXPECT_EQ(ended.status, 2) << ended.err;
    EXPECT_NE(ended.err.find("ronin: --window 20000x20000: larger than the display's"),
              std::string::npos)
        << ended.err;
    const auto file = dir.path() / "settings.db";
    if (std::filesystem::exists(file)) {
        engine::Store store(file);
        EXPECT_FALSE(store.HasKey("WindowWidth"));
    }
}

}  // namespace

namespace {

// A scene name the build does not have starts nothing: exit 2, with the names it has.
TEST(SceneOption, ASceneNotInTheBuildIsAnError) {
    testing_support::TempDir dir;
    Child run = Start(
        {"--headless", "--scene", "Nope", "--seconds", "1", "--data-dir", dir.path().string()});
    ASSERT_GT(run.pid, 0);
    const Ended ended = RunToEnd(run);
    EXPECT_EQ(ended.status, 2) << ended.err;
    EXPECT_NE(ended.err.find("ronin: --scene Nope: no such scene; the build has Consent, "),
              std::string::npos)
        << ended.err;
}

// A binding made on the controls screen is the binding of the next start: its row and the
// level's hint show it there.
TEST(Controls, ABindingIsKeptForTheNextStart) {
    testing_support::TempDir dir, fresh;
    const auto script = [&](const char* name, const char* text) {
        const std::filesystem::path file = dir.path() / name;
        std::ofstream(file) << text;
        return file.string();
    };
    const std::string rebind =
        script("rebind.txt",
               "scene MainMenu\n"
               "click \"UI Root/Menu/Controls\"\n"
               "click \"UI Root/ControlsPanel/AttackRow\"\n"
               "key f down\n"
               "key f up\n"
               "expect text \"UI Root/ControlsPanel/AttackRow\" \"Attack: F \u00b7 A\"\n");
    const std::string kept = script(
        "kept.txt",
        "scene MainMenu\n"
        "expect text \"UI Root/ControlsPanel/AttackRow\" \"Attack: F \u00b7 A\"\n"
        "store set LevelNo 1\n"
        "scene GamePlay\n"
        "expect text \"UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton/KeyHint/Text\" "
        "\"F \u00b7 A\"\n");
    const auto run = [](const std::string& file, const testing_support::TempDir& data) {
        Child c = Start({"--headless", "--script", file, "--data-dir", data.path().string()});
        return RunToEnd(c);
    };
    const Ended first = run(rebind, dir);
    ASSERT_EQ(first.status, 0) << first.err;
    const Ended second = run(kept, dir);
    EXPECT_EQ(second.status, 0) << second.err;
    // On a save that kept nothing the same checks fail: the defaults stand.
    EXPECT_EQ(run(kept, fresh).status, 1);
}

}  // namespace
