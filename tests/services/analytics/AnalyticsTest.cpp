/*
 * Tests the event recorder from both ends: what it keeps in memory for queries and what it appends
 * to a file as JSON lines. An event goes to memory with or without a file, and a file is attached
 * by WriteTo before the events it should receive. Time comes from two clocks: the runtime's for
 * the event in memory, and the system's for the timestamp in the file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/analytics/Analytics.h"
#include "tests/support/TempDir.h"

using analytics::Analytics;
using analytics::Status;
using nlohmann::json;

namespace {

// json::parse throws on a broken line, so a half-written event fails the test instead of being
// skipped. A file that cannot be opened gives an empty list.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// Seconds since the epoch of "YYYY-MM-DDTHH:MM:SS.mmmZ", read as UTC.
std::time_t ParseUtc(const std::string& stamp) {
    std::tm tm{};
    // Parsing stops before the milliseconds, so 12:00:05.900 counts as 12:00:05. That lets the
    // stamp be compared with a clock reading in whole seconds taken just before it.
    strptime(stamp.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    // mktime would read the fields as local time and shift the result by the machine's zone.
    return timegm(&tm);
}

TEST(Analytics, WritesOneJsonLinePerEventAsItHappens) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "data" / "analytics.jsonl";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the line is in the file before
    // the service opens it.
    std::ofstream(file) << R"({"kind":"design","id":"earlier run"})"
                        << "\n";

    engine::Runtime runtime;
    Analytics a(runtime, {});
    a.WriteTo(file);
    const auto before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    a.ProgressionEvent(Status::Start, "Level_3");
    // Moves the runtime's clock, so the design event below carries the time 0.5.
    runtime.Step(0.5f);
    a.DesignEvent("Reward_Coins");
    a.ProgressionEvent(Status::Fail, "Level_3");
    a.ProgressionEvent(Status::Complete, "Level_4");
    const auto after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());

    // Read while the service is alive: every line is already flushed.
    const auto lines = ReadLines(file);
    // The line from the earlier run and the four events.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["id"], "earlier run");  // appended, not overwritten
    const json expected[] = {
        {{"kind", "progression"}, {"status", "Start"}, {"name", "Level_3"}},
        {{"kind", "design"}, {"id", "Reward_Coins"}},
        {{"kind", "progression"}, {"status", "Fail"}, {"name", "Level_3"}},
        {{"kind", "progression"}, {"status", "Complete"}, {"name", "Level_4"}},
    };
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (size_t i = 0; i < std::size(expected); ++i) {
        // A copy, because fields are erased from it below; the offset of 1 skips the earlier run's
        // line.
        json line = lines[i + 1];
        SCOPED_TRACE(line.dump());
        // A missing field becomes empty text and fails the pattern, where indexing a field of
        // another type could throw.
        const std::string stamp = line.value("timestamp", "");
        EXPECT_TRUE(std::regex_match(stamp, iso));
        EXPECT_GE(ParseUtc(stamp), before);
        EXPECT_LE(ParseUtc(stamp), after);
        EXPECT_EQ(line.value("session", ""), a.Session());
        // With the two fields that vary between runs removed, the comparison also catches any
        // extra field.
        line.erase("timestamp");
        line.erase("session");
        EXPECT_EQ(line, expected[i]);
    }

    // The line already in the file is not read back into memory.
    EXPECT_EQ(a.Events().size(), 4u);
    ASSERT_NE(a.Last("design"), nullptr);
    EXPECT_EQ(a.Last("design")->name, "Reward_Coins");
    // 0.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(a.Last("design")->time, 0.5);
    ASSERT_NE(a.Last("progression"), nullptr);
    EXPECT_EQ(a.Last("progression")->status, "Complete");
    EXPECT_EQ(a.Last("progression")->name, "Level_4");
    // A kind that was never sent has no last event.
    EXPECT_EQ(a.Last("purchase"), nullptr);

    EXPECT_EQ(a.Session().size(), 32u);
    // A second service on the same runtime still gets a session of its own.
    EXPECT_NE(Analytics(runtime, {}).Session(), a.Session());
}

TEST(Analytics, WithoutAFileEventsAreOnlyKeptInMemory) {
    engine::Runtime runtime;
    Analytics a(runtime, {});
    EXPECT_EQ(a.Last("progression"), nullptr);
    a.ProgressionEvent(Status::Start, "Level_1");
    ASSERT_EQ(a.Events().size(), 1u);
    EXPECT_EQ(a.Events()[0].kind, "progression");
    EXPECT_EQ(a.Events()[0].status, "Start");
    EXPECT_EQ(a.Events()[0].name, "Level_1");
}

// Hours of autoplay send events without end: memory keeps the latest, the last of each
// kind and exact counts, so what a script can ask stays right however long the run.
TEST(Analytics, ALongRunKeepsExactCountsTheLastOfEachKindAndOnlyTheLatestEvents) {
    engine::Runtime runtime;
    Analytics a(runtime, {});
    // Sent first, so the flood of progression events pushes it out of the kept list; Last and
    // Count must still know it.
    a.DesignEvent("Reward_Coins");
    // Each level sends two events, so the run sends six times as many as are kept.
    const int levels = 3 * static_cast<int>(Analytics::kKeptEvents);
    for (int i = 0; i < levels; ++i) {
        const std::string name = "Level_" + std::to_string(i % 4 + 1);
        a.ProgressionEvent(Status::Start, name);
        // Every third level, starting with i = 0, fails. The last is i = 767: 767 % 3 is 2, so it
        // completes, and 767 % 4 is 3, so it is Level_4.
        a.ProgressionEvent(i % 3 ? Status::Complete : Status::Fail, name);
    }
    EXPECT_EQ(a.Events().size(), Analytics::kKeptEvents);
    EXPECT_EQ(a.Events().back().status, "Complete");
    ASSERT_NE(a.Last("design"), nullptr);
    EXPECT_EQ(a.Last("design")->name, "Reward_Coins");
    EXPECT_EQ(a.Last("progression")->name, "Level_4");

    // An empty status matches any status: Level_1 has 192 starts and 192 endings, 384 in all,
    // which is levels / 2.
    struct Case {
        const char* kind;
        const char* status;
        const char* name;
        int count;
    };
    // Level_2 takes the 192 rounds with i % 4 == 1. Of these, 64 are divisible by 3 and fail,
    // which leaves 128 completed.
    const Case cases[] = {
        {"design", "", "Reward_Coins", 1},
        {"progression", "Start", "Level_1", levels / 4},
        {"progression", "", "Level_1", levels / 2},
        {"progression", "Fail", "Level_1", 64},  // i = 0, 12, 24, ... below 768
        {"progression", "Complete", "Level_2", 128},
        {"design", "", "Level_1", 0},
        {"progression", "Start", "Level_9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.status + " " + c.name);
        EXPECT_EQ(a.Count(c.kind, c.status, c.name), c.count);
    }
}

TEST(Analytics, AFileThatFailsIsReportedOnceAndPlayGoesOn) {
    testing_support::TempDir dir;
    // A regular file used as a directory in the path below, so opening the log there fails.
    std::ofstream(dir.path() / "plain") << "x";
    std::vector<std::filesystem::path> files = {dir.path() / "plain" / "analytics.jsonl"};
    // This device opens normally and refuses the data, so the failure shows only on writing. It
    // does not exist on every platform.
    if (std::filesystem::exists("/dev/full")) files.push_back("/dev/full");  // a full disk

    engine::SetLogEcho(false);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        // A new capture for each file, so the count of one line below belongs to this file alone.
        engine::LogCapture log;
        engine::Runtime runtime;
        Analytics a(runtime, {});
        a.WriteTo(file);
        for (int i = 0; i < 3; ++i) a.ProgressionEvent(Status::Start, "Level_1");
        a.DesignEvent("Reward_Time");
        // Events are kept in memory even though none reached the file.
        EXPECT_EQ(a.Events().size(), 4u);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0];
        // rfind from position 0 tests for a prefix; whatever follows it in the line is left open.
        EXPECT_EQ(line.rfind("error: analytics file " + file.string() + " cannot be written", 0),
                  0u)
            << line;
    }
    engine::SetLogEcho(true);
}

}  // namespace
