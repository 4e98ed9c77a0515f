/*
 * Records games to a file and checks what the file then holds, or how recording stops when it
 * cannot go on. The tests start a recorder on the fixture's runtime, feed input and store writes
 * between steps, finish, and read the replay back through the loader. The order matters: what the
 * store holds before the start goes into the header, and what is written after it becomes an
 * event.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/replay/Recorder.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/support/TempDir.h"

namespace {

using namespace replay;

class RecorderTest : public testing::Test {
  protected:
    testing_support::TempDir dir;
    engine::Runtime runtime;
    // Declared after the runtime it is installed in, as path is after dir: members are initialised
    // in the order they are declared.
    engine::Store& store = runtime.InstallService(std::make_unique<engine::Store>(""));
    std::string path = (dir.path() / "run.replay").string();

    // Ends the recording before loading it, so the replay returned has its ending. A failure in
    // either half is reported, but the test goes on with whatever was read.
    Replay Finished() {
        EXPECT_TRUE(Recorder::Of(runtime)->Finish());
        Replay r;
        std::string error;
        EXPECT_TRUE(LoadReplay(path, r, error)) << error;
        return r;
    }
    // Picks the events of one kind out of the mixed list, in recorded order, so a test can count
    // them whatever lies between.
    template <class E>
    std::vector<E> All(const Replay& r) {
        std::vector<E> out;
        for (const Event& e : r.events)
            if (const E* x = std::get_if<E>(&e)) out.push_back(*x);
        return out;
    }
};

// What comes from outside between steps is recorded; what the game does inside a step
// follows from it and is not.
TEST_F(RecorderTest, RecordsWhatIsFedBetweenStepsAndChecksEverySecond) {
    store.SetInt("Coins", 5);
    std::string error;
    ASSERT_TRUE(Recorder::Start(runtime, {path, "test", true, {"fill=0"}, 0}, error)) << error;
    // This write happens inside a step, so it must not appear among the StoreWrite events counted
    // below; only Level does.
    runtime.AddSystem(engine::Phase::Late, [this] { store.SetInt("Frames", 1); });
    auto& input = runtime.GetService<engine::Input>();
    input.SetKey("w", true);
    input.SetStick({0.5f, 0.f});
    input.SetStick({0.5f, 0.f});  // unchanged: nothing new to play
    store.SetInt("Level", 3);
    runtime.SeedRandom(7);
    // 130 steps at 60 a second pass the ends of seconds 1 and 2, at steps 60 and 120, which gives
    // the two checks. The longer step after them makes 131 in all and needs a second StepTime.
    for (int i = 0; i < 130; ++i) runtime.Step(1.f / 60.f);
    input.SetPointer({1.f, 2.f}, true);
    runtime.Step(1.f / 30.f);

    const Replay r = Finished();
    ASSERT_EQ(r.header.store.size(), 1u);
    EXPECT_EQ(r.header.store[0].first, "Coins");
    EXPECT_EQ(r.header.ads, std::vector<std::string>{"fill=0"});
    EXPECT_EQ(All<Key>(r).size(), 1u);
    EXPECT_EQ(All<Stick>(r).size(), 1u);
    EXPECT_EQ(All<Pointer>(r).size(), 1u);
    ASSERT_EQ(All<StoreWrite>(r).size(), 1u);
    EXPECT_EQ(All<StoreWrite>(r)[0].key, "Level");
    ASSERT_EQ(All<Reseed>(r).size(), 1u);
    EXPECT_EQ(All<Reseed>(r)[0].seed, 7u);
    ASSERT_EQ(All<StepTime>(r).size(), 2u);
    EXPECT_FLOAT_EQ(All<StepTime>(r)[1].seconds, 1.f / 30.f);
    ASSERT_EQ(All<Check>(r).size(), 2u);
    EXPECT_EQ(All<Check>(r)[1].second, 2u);
    // Steps are stored as counts of consecutive steps, broken up by other events, so the total is
    // a sum and not the number of records.
    uint64_t steps = 0;
    for (const Steps& s : All<Steps>(r)) steps += s.count;
    EXPECT_EQ(steps, 131u);
    EXPECT_TRUE(r.ending.present);
    EXPECT_EQ(r.ending.steps, 131u);
    EXPECT_FALSE(r.ending.truncated);
}

TEST_F(RecorderTest, PastItsBoundRecordingStopsWithALineAndTheFileStaysWhole) {
    std::string error;
    // The last option is the bound on the file, 2000 bytes here.
    ASSERT_TRUE(Recorder::Start(runtime, {path, "test", false, {}, 2000}, error)) << error;
    engine::LogCapture log;
    auto& input = runtime.GetService<engine::Input>();
    for (int i = 0; i < 600; ++i) {
        // The stick takes a different value from one step to the next, 0, 1/7 up to 6/7 and round
        // again, so the recording keeps growing and meets its bound well before step 600.
        input.SetStick({float(i % 7) / 7.f, 0.f});
        runtime.Step(1.f / 60.f);
    }
    const Replay r = Finished();
    EXPECT_TRUE(r.ending.truncated);
    EXPECT_LT(r.ending.steps, 600u);
    // The bound may be overrun a little, since the file still gets its ending; 1000 bytes are
    // allowed for that.
    EXPECT_LE(std::filesystem::file_size(path), 2000u + 1000u);
    EXPECT_TRUE(log.Contains("replay: " + path + " reached its bound of 2000 bytes at second " +
                             std::to_string(r.ending.steps / 60) +
                             "; the rest of this game is not recorded"))
        << log.Last();
}

// The disk full: recording stops (no check is made any more) with one line, wherever the
// writer was when it learnt of it.
TEST_F(RecorderTest, AFileThatCannotBeWrittenStopsTheRecordingWithOneLine) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    engine::LogCapture log;
    std::string error;
    // The device opens like any file and fails on writing, so the start succeeds and the error
    // only comes later.
    ASSERT_TRUE(Recorder::Start(runtime, {"/dev/full", "test", true, {}, 0}, error)) << error;
    for (int i = 0; i < 1300; ++i) runtime.Step(1.f / 60.f);
    EXPECT_FALSE(Recorder::Of(runtime)->Finish());
    const std::string line = "replay: /dev/full: cannot be written";
    int lines = 0;
    // The comparison adds 0 or 1 per log line. Over 1300 steps, more than 21 seconds, a recorder
    // that kept trying would repeat the message.
    for (const std::string& l : log.Lines()) lines += l.find(line) != std::string::npos;
    EXPECT_EQ(lines, 1) << log.Last();
}

TEST_F(RecorderTest, AnErrorLineNamesTheReplayOfItsGame) {
    // With no recording started the message comes back unchanged.
    EXPECT_EQ(NamingTheReplay("disk full", runtime), "disk full");
    std::string error;
    ASSERT_TRUE(Recorder::Start(runtime, {path, "window", false, {}, 0}, error)) << error;
    EXPECT_EQ(NamingTheReplay("disk full", runtime),
              "disk full (this game's replay: " + path + ")");
}

TEST_F(RecorderTest, AFileThatCannotBeMadeIsAnError) {
    std::string error;
    // Missing parent directories are not created; the start fails and the error names the path.
    EXPECT_FALSE(Recorder::Start(
        runtime, {(dir.path() / "no/such/dir/x").string(), "test", true, {}, 0}, error));
    EXPECT_NE(error.find("no/such/dir/x"), std::string::npos) << error;
}

}  // namespace
