/*
 * Checks that work posted by another thread waits until the main thread steps the runtime.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadHandOver.h"
#include "engine/core/Runtime.h"

namespace {

TEST(MainThreadHandOver, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    engine::Runtime runtime;
    const auto post = runtime.GetService<engine::MainThreadHandOver>().GetPoster();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) post([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    // Joining first guarantees that all three posts are queued before the frame. The list needs no
    // lock, because the posted work runs inside Step on this thread.
    worker.join();
    EXPECT_TRUE(ranOn.empty()) << "nothing runs before the frame";
    runtime.Step(1.f / 60.f);
    ASSERT_EQ(ranOn.size(), 3u);
    for (std::thread::id id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
