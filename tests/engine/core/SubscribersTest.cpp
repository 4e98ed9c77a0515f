#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Subscribers.h"

namespace {

// Handlers that come and go while the notification runs, as components switched on and off
// by a move do.
TEST(SubscribersTest, HandlersAddedOrRemovedDuringARaiseTakeEffectFromTheNextOne) {
    engine::Subscribers<int> subs;
    std::vector<std::string> calls;
    engine::SubscriptionId late = 0, second = 0;
    const engine::SubscriptionId first = subs.Add([&](int n) {
        calls.push_back("first " + std::to_string(n));
        subs.Remove(first);  // itself, while it runs
        subs.Remove(second);
        late = subs.Add([&](int m) { calls.push_back("late " + std::to_string(m)); });
    });
    second = subs.Add([&](int n) { calls.push_back("second " + std::to_string(n)); });
    EXPECT_EQ(subs.Count(), 2u);
    subs.Raise(1);
    EXPECT_EQ(subs.Count(), 1u) << "two gone, one come";
    subs.Raise(2);
    subs.Remove(late);
    EXPECT_EQ(subs.Count(), 0u);
    subs.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 2"}));
}

}  // namespace
