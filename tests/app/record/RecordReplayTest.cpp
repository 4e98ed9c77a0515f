/*
 * Records games by running the real program as a child process, replays the recordings in further
 * runs, and judges by exit status and printed text. Status 0 means the replay agreed, 1 that it
 * diverged and 2 that the file was refused. Several tests also decode a recording, alter or remove
 * events, encode it again and expect a divergence, which shows that the checks notice those
 * events. Recordings, scripts and captured output lie in the fixture's temporary directory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "tests/support/SpawnRonin.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out, err;
};

// Reads in binary so that the bytes come back unaltered. A file that cannot be opened gives an
// empty string, not an error.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// GoogleTest builds a new fixture for each test, so file names need to be unique only within one
// test.
class RecordReplay : public testing::Test {
  protected:
    testing_support::TempDir work;

    // Output goes to files, not pipes, so a child that prints a lot cannot block on a full pipe
    // while waitpid waits for it. Every call truncates and reuses the same two files, so runs must
    // follow one another; the returned Ran holds its own copy of the text.
    Ran RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {}) {
        const fs::path out = work.path() / "out", err = work.path() / "err";
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid = testing_support::SpawnProgram(program, args, o, e, env);
        close(o);
        close(e);
        int raw = 0;
        waitpid(pid, &raw, 0);
        // A child ended by a signal reports 128 plus the signal number, as a shell does: SIGKILL,
        // 9, gives 137. That keeps a crash apart from the statuses 0, 1 and 2 the tests expect.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), Slurp(out), Slurp(err)};
    }
    Ran Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        return RunProgram(RONIN_EXE, args, env);
    }
    fs::path File(const std::string& name) const { return work.path() / name; }

    // Records `args` into `name`; the run must have gone as it does unrecorded.
    fs::path Record(std::vector<std::string> args, const std::string& name) {
        const fs::path file = File(name);
        args.insert(args.end(), {"--record", file.string()});
        const Ran recorded = Run(args);
        // ASSERT macros need a void function, so a failed recording marks the test as failed but
        // still returns the path, and the caller goes on.
        EXPECT_EQ(recorded.status, 0) << recorded.err;
        return file;
    }
};

// A load error fails the test without stopping it; the caller then gets whatever was filled in.
replay::Replay Decode(const fs::path& file) {
    replay::Replay r;
    std::string error;
    EXPECT_TRUE(replay::LoadReplay(file.string(), r, error)) << error;
    return r;
}

// The inverse of Decode: header, events in order, then the ending if there was one. The header is
// written back as it was read, so an edited replay still counts as made by this build and content.
void Encode(const replay::Replay& r, const fs::path& file) {
    std::string bytes;
    replay::EncodeHeader(r.header, bytes);
    for (const replay::Event& e : r.events) replay::EncodeEvent(e, bytes);
    if (r.ending.present) replay::EncodeEnding(r.ending, bytes);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a run opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The bot's lines without the wall-clock part ("… of game time in 4.7 s (156x real time)").
std::string PlayedLines(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line)) {
        // This line names the run's data directory, which can differ between two runs that played
        // alike.
        if (line.rfind("data dir", 0) == 0) continue;
        // "won in 50 s of game time in 4.7 s" keeps "won in 50 s". Where the phrase is missing,
        // find returns npos and substr keeps the whole line.
        kept += line.substr(0, line.find(" of game time in ")) + "\n";
    }
    return kept;
}

TEST_F(RecordReplay, TheBotsRecordedReplayWithEveryCheckAgreeingAndTouchNoSave) {
    for (const char* bot : {"--campaign", "--second-path"}) {
        SCOPED_TRACE(bot);
        const Ran plain = Run({"--autoplay", bot});
        const fs::path file = File(std::string("bot") + bot + ".replay");
        const Ran recorded = Run({"--autoplay", bot, "--record", file.string()});
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        // Recording changes nothing the game does.
        EXPECT_EQ(PlayedLines(recorded.out), PlayedLines(plain.out));

        // Starts out empty, so anything the replay writes there shows.
        const fs::path save = File("player");
        fs::create_directories(save);
        const Ran replayed = Run({"--replay", file.string()}, {"RONIN_DATA_DIR=" + save.string()});
        EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
        EXPECT_NE(replayed.out.find("every check agrees"), std::string::npos) << replayed.out;
        EXPECT_TRUE(fs::is_empty(save)) << "the replay wrote into the player's data dir";
    }
}

TEST_F(RecordReplay, OneInputChangedDivergesAtTheSecondAfterIt) {
    replay::Replay r = Decode(Record({"--autoplay", "--second-path"}, "played.replay"));
    // Halfway through, the stick turned the other way.
    uint64_t steps = 0;
    bool changed = false;
    for (replay::Event& e : r.events) {
        // Counts the steps played before the stick under inspection; a Steps event stands for
        // `count` of them, at 60 to the second.
        if (const auto* s = std::get_if<replay::Steps>(&e)) steps += s->count;
        auto* stick = std::get_if<replay::Stick>(&e);
        // Passes over the first 1800 steps, 30 seconds of play, and sticks pushed less than half
        // way, whose reversal might change too little to notice.
        if (!stick || steps < 30 * 60 || std::hypot(stick->x, stick->y) < 0.5f) continue;
        stick->x = -stick->x;
        stick->y = -stick->y;
        changed = true;
        // Stopping here keeps the edit to one input and leaves `steps` at the count before it,
        // from which the expected second is worked out.
        break;
    }
    ASSERT_TRUE(changed);
    const fs::path edited = File("edited.replay");
    Encode(r, edited);
    const Ran replayed = Run({"--replay", edited.string()});
    EXPECT_EQ(replayed.status, 1) << replayed.out << replayed.err;
    // The step after `steps` plays the changed stick; the next check is the second after it.
    const std::string second = "diverges at second " + std::to_string(steps / 60 + 1) + ": ";
    // With 1830 steps before the change, 1830 / 60 + 1 gives second 31. Exactly 1800 gives 31 too,
    // since the first step to feel the change comes after the check at second 30.
    const size_t at = replayed.out.find(second);
    ASSERT_NE(at, std::string::npos) << "expected '" << second << "' in:\n" << replayed.out;
    // Cut to the one line, so that "hero" elsewhere in the output cannot satisfy the check.
    const std::string differs = replayed.out.substr(at, replayed.out.find('\n', at) - at);
    EXPECT_NE(differs.find("hero"), std::string::npos) << differs;
}

TEST_F(RecordReplay, ReplaysOfAnotherBuildOtherContentOrDamagedAreRefused) {
    const fs::path file = Record({"--autoplay", "--level", "1"}, "level1.replay");

    // A zero byte after the end leaves the program able to run as before, so only the bytes of its
    // file tell it apart.
    const fs::path otherBuild = File("ronin-other");
    fs::copy_file(RONIN_EXE, otherBuild);
    std::ofstream(otherBuild, std::ios::app | std::ios::binary) << '\0';
    fs::permissions(otherBuild, fs::perms::owner_exec, fs::perm_options::add);

    // The added newline changes no JSON value, so the refusal has to rest on the bytes of the
    // content, not on what they parse to.
    const fs::path otherContent = File("content");
    fs::copy(RONIN_CONTENT, otherContent, fs::copy_options::recursive);
    std::ofstream(otherContent / "data" / "levels.json", std::ios::app) << "\n";

    std::string bytes = Slurp(file);
    // Flips a single bit and keeps the length, so the size cannot give the damage away.
    bytes[bytes.size() / 2] ^= 0x01;
    const fs::path damaged = File("damaged.replay");
    std::ofstream(damaged, std::ios::binary) << bytes;

    struct Case {
        const char* what;
        std::string program;
        fs::path replay;
        // One NAME=value setting, or empty to add none.
        std::string env;
        const char* says;
    };
    // The copied build is pointed at the usual content, so that the build is the one thing that
    // differs.
    const Case cases[] = {
        {"another build", otherBuild.string(), file,
         std::string("RONIN_CONTENT_DIR=") + RONIN_CONTENT, "another build"},
        {"other content", RONIN_EXE, file, "RONIN_CONTENT_DIR=" + otherContent.string(),
         "other content"},
        {"damaged", RONIN_EXE, damaged, "", "damaged"},
        {"missing", RONIN_EXE, File("none.replay"), "", "cannot be read"},
    };
    for (const Case& c : cases) {
        const Ran ran = RunProgram(
            c.program, {"--replay", c.replay.string()},
            c.env.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.env});
        EXPECT_EQ(ran.status, 2) << c.what << ": " << ran.out << ran.err;
        // All four cases exit with 2, so the message alone shows that each was refused for its own
        // reason.
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.what << ": " << ran.err;
    }
    // The untouched file on this build and content replays.
    EXPECT_EQ(Run({"--replay", file.string()}).status, 0);
}

// A script that moves and calls on the game itself, not through its input: the enemies set
// round the hero and struck down, the hero moved, the win's video watched.
TEST_F(RecordReplay, AScriptsOwnActionsReplayWithEveryCheckAgreeing) {
    const fs::path script = File("actions.txt");
    // The hero is placed before the enemies, because their places are given relative to him.
    std::ofstream(script)
        << "store set LevelNo 4\n"
           "scene GamePlay\n"
           "click \"UI Root/Camera/Anchor-Center/Panels/ObjectivePanel/StartBtn\"\n"
           "place tag:PlayerNinja 1 0 2\n"
           "place tag:Enemy near tag:PlayerNinja 2.5\n"
           "seconds 1.5\n"
           "call tag:Enemy EnemyHealth.EnemyTakeBlood 10000\n"
           "seconds 4.5\n"
           "ads fill off\n"
           "seconds 1\n"
           "expect active \"UI Root/Camera/Anchor-Center/Panels/WinPanel\" true\n";
    const fs::path file = Record({"--script", script.string()}, "actions.replay");
    const Ran replayed = Run({"--replay", file.string()});
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("every check agrees"), std::string::npos) << replayed.out;

    // The commands are what played it: without them the game goes otherwise.
    replay::Replay r = Decode(file);
    const size_t before = r.events.size();
    std::erase_if(r.events, [](const replay::Event& e) {
        return std::holds_alternative<replay::Command>(e);
    });
    // The script has eleven lines but only four become Command events, so editing it may change
    // this number.
    ASSERT_EQ(before - r.events.size(), 4u);
    const fs::path commandless = File("commandless.replay");
    Encode(r, commandless);
    // Status 1, not 2: the file is still accepted and played, and then diverges.
    EXPECT_EQ(Run({"--replay", commandless.string()}).status, 1);
}

// The name goes into the shell line unquoted, so pass a plain program name.
bool Installed(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A player at the keyboard: through the consent and the menu into a level, a walk and a blow,
// then the game is interrupted as a player closing the terminal would.
TEST_F(RecordReplay, AGamePlayedInTheWindowWithKeysReplaysHeadless) {
    if (!Installed("xvfb-run") || !Installed("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/install-deps)";
    const fs::path file = File("window.replay");
    const fs::path script = File("play.sh");
    // The game runs in the background so that the shell can send it keys; its process id serves
    // both to find the window and to interrupt it. The final wait holds the virtual display open
    // until the game has ended and its recording is written.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "'" << RONIN_EXE << "' --data-dir '" << File("data").string()
                          << "' --record '" << file.string() << "' --window 960x540 &\n"
                          << "game=$!\n"
                          // Up and drawing, however slow the build is to start.
                          << "win=$(xdotool search --sync --pid $game | head -1); sleep 2\n"
                          << "xdotool mousemove --window \"$win\" 20 20\n"
                          << "for k in Return Return Return Return; do xdotool key $k; sleep 1.2; "
                             "done\n"
                          << "sleep 3\n"
                          << "xdotool keydown w; sleep 1.5; xdotool keyup w\n"
                          << "xdotool keydown d; sleep 0.8; xdotool keyup d\n"
                          << "xdotool key j; sleep 1\n"
                          << "kill -INT $game; wait $game\n";
    fs::permissions(script, fs::perms::owner_all);
    // -a picks a free display number, so another X server on the machine does not get in the way.
    const Ran played =
        RunProgram("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1920x1080x24", script.string()});
    // The status is left unchecked, as the game was ended by an interrupt; what counts is that a
    // recording exists.
    ASSERT_TRUE(fs::exists(file)) << played.out << played.err;

    const Ran replayed = Run({"--replay", file.string()});
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("every check agrees"), std::string::npos) << replayed.out;

    // Watched in a window, at real speed, it plays the same. (Under a sanitizer the X11 front
    // end's system libraries, unloaded before exit, leave allocations it cannot name; their
    // leaks are not what this checks.)
    const Ran watched = RunProgram(
        "/usr/bin/xvfb-run",
        {"-a", "-s", "-screen 0 1920x1080x24", RONIN_EXE, "--replay", file.string(), "--window"},
        {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(watched.status, 0) << watched.out << watched.err;
    EXPECT_NE(watched.out.find("every check agrees"), std::string::npos) << watched.out;

    // The keys are what played it: without them the game goes otherwise.
    replay::Replay r = Decode(file);
    const size_t before = r.events.size();
    std::erase_if(r.events,
                  [](const replay::Event& e) { return std::holds_alternative<replay::Key>(e); });
    // At least one key must have gone, or the replay below would be the unedited one. The exact
    // number is left open.
    ASSERT_LT(r.events.size(), before);
    const fs::path keyless = File("keyless.replay");
    Encode(r, keyless);
    EXPECT_EQ(Run({"--replay", keyless.string()}).status, 1);
}

}  // namespace
