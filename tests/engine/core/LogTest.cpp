#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Scene builds log from their worker while the main thread reads the capture (a driver
// checking `expect log`): every line arrives whole and the reads see a consistent list.
TEST(LogCapture, ReadsWhileWorkersLog) {
    constexpr int kThreads = 3, kLines = 2000;
    engine::SetLogEcho(false);
    engine::LogCapture log;
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kLines; ++i)
                engine::Log("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    go = true;
    size_t seen = 0;
    while (seen < kThreads * kLines) {
        const auto lines = log.Lines();
        ASSERT_GE(lines.size(), seen) << "lines are only ever added";
        seen = lines.size();
        if (!lines.empty()) {
            EXPECT_EQ(lines.back().rfind("worker ", 0), 0u);
        }
        log.Contains("worker 0 line 0");
    }
    for (auto& w : workers) w.join();
    engine::SetLogEcho(true);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(log.Count("worker " + std::to_string(t) + " line " + std::to_string(kLines - 1)),
                  1);
}

// A filtered capture keeps each wanted line once with its count, and the last line whatever
// it was: memory does not grow with the length of the run.
TEST(LogCapture, KeepOnlyIsBoundedByWhatItWants) {
    engine::SetLogEcho(false);
    engine::LogCapture log;
    engine::Log("before");
    engine::Log("wanted");
    log.KeepOnly([](std::string_view line) { return line == "wanted" || line == "late"; });
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"wanted"});
    for (int i = 0; i < 10000; ++i) {
        engine::Log("noise " + std::to_string(i));
        engine::Log("wanted");
    }
    engine::Log("late");
    engine::Log("the end");
    engine::SetLogEcho(true);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"wanted", "late"}));
    EXPECT_EQ(log.Count("wanted"), 10001);
    EXPECT_EQ(log.Count("late"), 1);
    EXPECT_EQ(log.Count("noise 5"), 0);
    EXPECT_EQ(log.Last(), "the end");
}

}  // namespace
