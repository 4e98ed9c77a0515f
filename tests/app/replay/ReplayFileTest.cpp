/*
 * Checks the replay format in memory, the checksum over it, and the choice of which kept replays
 * to delete. A sample replay is encoded in file order, then decoded whole, damaged or cut short at
 * chosen bytes; several expectations depend on the sample's exact order and sizes, so a change to
 * its events must be followed through to the table of damaged files. The last test works on a
 * temporary directory instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/replay/KeptReplays.h"
#include "app/replay/ReplayFile.h"
#include "tests/support/TempDir.h"

namespace {

using namespace replay;

// The parts agree with each other: 59 and 1 steps bring the check of second 1 at step 60, and 3
// more make the 63 of the ending. The check is the fifteenth event and one Steps record follows
// it.
Replay Sample() {
    Replay r;
    r.header.build = 0x1234;
    r.header.content = 0x5678;
    r.header.seed = 42;
    r.header.headless = false;
    r.header.ads = {"fill=0", "delay=2"};
    r.header.screenWidth = 1600;
    // One value each of an integer, a float and a string, so that the three types go through the
    // encoder.
    r.header.store = {{"Coins", 7}, {"Sound", 0.5f}, {"Name", std::string("ryu")}};
    r.header.mode = "window";
    r.events = {StepTime{1.f / 60.f},
                Steps{59},
                Key{"w", true},
                Pointer{10.5f, 20.f, true},
                Stick{0.25f, -1.f},
                Touch{-3, 1.f, 2.f, false},
                StoreWrite{"Coins", 9},
                StoreWrite{"Gone", std::monostate{}},
                SceneStart{"Menu"},
                Command{{"place", "tag:Enemy", "near", "tag:PlayerNinja", "2.5"}},
                Reseed{99},
                Screen{1920, 1080},
                Steps{1},
                LoadDone{60},
                Check{1, {1, 2, 3, 4}},
                Steps{3}};
    r.ending = {true, false, 63, {5, 6, 7, 8}};
    return r;
}

// Writes the parts in the order they have in a file. Without an ending the bytes are those of a
// recording that stopped before it was finished.
std::string Encode(const Replay& r) {
    std::string out;
    EncodeHeader(r.header, out);
    for (const Event& e : r.events) EncodeEvent(e, out);
    if (r.ending.present) EncodeEnding(r.ending, out);
    return out;
}

TEST(ReplayFile, WhatIsEncodedDecodesToTheSameBytes) {
    const std::string bytes = Encode(Sample());
    Replay back;
    std::string error;
    ASSERT_TRUE(DecodeReplay(bytes, back, error)) << error;
    // Comparing the bytes of a second encoding covers the fields of the events without comparing
    // them one by one. The count and the ending are looked at separately.
    EXPECT_EQ(Encode(back), bytes);
    EXPECT_EQ(back.events.size(), Sample().events.size());
    EXPECT_TRUE(back.ending.present);
    EXPECT_EQ(back.ending.state, (StateHash{5, 6, 7, 8}));
}

// What a damaged or foreign file is refused with, and what of a file cut short is kept.
TEST(ReplayFile, DamagedFilesAreRefusedAndACutOneKeepsWhatWasChecked) {
    const std::string whole = Encode(Sample());
    Replay noEnding = Sample();
    noEnding.ending.present = false;
    const std::string unended = Encode(noEnding);
    const size_t afterCheck = unended.size() - 2;  // the last Steps record is two bytes
    std::string flipped = whole;
    // One bit changes and the length stays, so the checksum is what has to notice it.
    flipped[whole.size() / 2] ^= 0x10;
    std::string otherVersion = whole;
    // The byte at offset 8 holds the format's number. The change upsets the checksum as well, yet
    // the error expected is the one that names the format.
    otherVersion[8] = 7;
    // Put where a record would begin, straight after the check. An unknown kind is refused, unlike
    // a known record that is merely cut short.
    std::string unknownRecord = unended.substr(0, afterCheck) + char(0x7f);

    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // empty: accepted
        size_t events;
    };
    // Without an ending, events are kept up to the last check: the 15 through Check stay and the
    // final Steps record is dropped, whether whole or cut in half. Taking 50 bytes off the end
    // removes the check too, and then no event is kept, though the file is still accepted.
    const Case cases[] = {
        {"a byte changed", flipped, "checksum", 0},
        {"not a replay", "PNG and more", "not a replay file", 0},
        {"another format", otherVersion, "replay format 7", 0},
        {"cut in the header", whole.substr(0, 30), "inside its header", 0},
        {"a record of no kind", unknownRecord, "no known kind", 0},
        {"bytes after the end", whole + "x", "after the ending", 0},
        {"stops after a check", unended, "", 15},
        {"stops inside the steps after a check", unended.substr(0, afterCheck + 1), "", 15},
        {"stops before any check", unended.substr(0, unended.size() - 50), "", 0},
    };
    for (const Case& c : cases) {
        Replay r;
        std::string error;
        const bool ok = DecodeReplay(c.bytes, r, error);
        // Tests the first character, so an empty string means the bytes must be accepted; the
        // event count is compared only then.
        if (*c.error) {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        } else {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            EXPECT_EQ(r.events.size(), c.events) << c.what;
            EXPECT_FALSE(r.ending.present) << c.what;
        }
    }
}

// A recording sums its bytes as they are written, in pieces of any size; a reader sums the
// whole file at once.
TEST(ReplayFile, AChecksumIsTheSameWhateverPiecesItsBytesComeIn) {
    const std::string bytes = "the bytes of a recording, seventeen words and some more";
    Checksum whole;
    whole.Add(bytes);
    // Two cuts make three pieces: with cut 10 and second 13 they are 10, 3 and 42 bytes of the 55.
    // Pieces may be empty, as the first is at cut 0 and the middle one when second equals cut.
    for (size_t cut = 0; cut <= bytes.size(); ++cut)
        for (size_t second = cut; second <= bytes.size(); second += 3) {
            Checksum pieces;
            pieces.Add(std::string_view(bytes).substr(0, cut));
            pieces.Add(std::string_view(bytes).substr(cut, second - cut));
            pieces.Add(std::string_view(bytes).substr(second));
            ASSERT_EQ(pieces.Value(), whole.Value()) << "cut at " << cut << " and " << second;
        }
    // One byte more, less or changed is another sum, a trailing zero included.
    for (const std::string& other :
         {bytes + '\0', bytes.substr(0, bytes.size() - 1), "T" + bytes.substr(1)}) {
        // Add accumulates, so each variant needs a new sum.
        Checksum sum;
        sum.Add(other);
        EXPECT_NE(sum.Value(), whole.Value()) << other;
    }
}

// Of four kept games the two oldest go, leaving two, and the new one makes three. The age is in
// the name, whose date and time have fixed widths, so sorting by name sorts by time.
TEST(KeptReplays, TheOldestGoSoANewGameMakesThree) {
    testing_support::TempDir dir;
    for (const char* name : {"game-20260101-100000-1.replay", "game-20260102-090000-7.replay",
                             "game-20260102-100000-3.replay", "game-20260103-000000-2.replay"})
        std::ofstream(dir.path() / name) << "x";
    // Does not have the name of a kept game, so it must be neither counted nor deleted.
    std::ofstream(dir.path() / "notes.txt") << "kept";
    std::string error;
    // Only the path is returned; the file itself is not made yet.
    const auto next = NextKeptReplay(dir.path() / "", error);
    ASSERT_FALSE(next.empty()) << error;
    EXPECT_FALSE(std::filesystem::exists(next));
    EXPECT_EQ(next.extension(), ".replay");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "game-20260101-100000-1.replay"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "game-20260102-090000-7.replay"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "game-20260102-100000-3.replay"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "game-20260103-000000-2.replay"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "notes.txt"));
    // Named by when it starts, it sorts after the kept ones.
    EXPECT_GT(next.filename().string(), "game-20260103-000000-2.replay");
}

}  // namespace
