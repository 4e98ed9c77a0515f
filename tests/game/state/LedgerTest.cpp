/*
 * Checks the sums done on counts: adding stops at 0 and at INT_MAX, and spending takes the whole
 * price or changes nothing. Tables try the forms that work on a plain int; the last test tries
 * those that work on a store's key, which follow the same limits and write the result back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/store/Store.h"
#include "game/state/Ledger.h"

namespace {

TEST(Ledger, AddsWithinNoneAndTheTop) {
    struct Case {
        int count, change, after;
    };
    // A count below 0 is taken as 0 before the change is added, so -7 and 2 give 2, not 0.
    const Case cases[] = {
        {0, 5, 5},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {3, -5, 0},
        {5, INT_MIN, 0},
        {-7, 2, 2},  // a debt an old save wrapped into counts as nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " + " + std::to_string(c.change));
        int count = c.count;
        Ledger::Add(count, c.change);
        EXPECT_EQ(count, c.after);
    }
}

TEST(Ledger, SpendsOnlyWhatTheCountCovers) {
    struct Case {
        int count, price;
        bool paid;
        int after;
    };
    // A price equal to the count is paid. A negative price is refused, since 5 - (-1) would raise
    // the count to 6.
    const Case cases[] = {
        {10, 3, true, 7}, {3, 3, true, 0}, {2, 3, false, 2}, {5, -1, false, 5}, {-4, 1, false, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " - " + std::to_string(c.price));
        int count = c.count;
        EXPECT_EQ(Ledger::Spend(count, c.price), c.paid);
        EXPECT_EQ(count, c.after);
    }
}

TEST(Ledger, AStoredCountChangesTheSameWay) {
    engine::Store store{std::filesystem::path()};
    EXPECT_EQ(Ledger::Add(store, "TotalCoin", 40), 40);
    EXPECT_FALSE(Ledger::Spend(store, "TotalCoin", 41));
    EXPECT_EQ(store.GetInt("TotalCoin"), 40);
    EXPECT_TRUE(Ledger::Spend(store, "TotalCoin", 40));
    EXPECT_EQ(store.GetInt("TotalCoin"), 0);
    // This is 47 below INT_MAX, so a plain sum with 100000 would overflow.
    store.SetInt("TotalCoin", 2147483600);
    EXPECT_EQ(Ledger::Add(store, "TotalCoin", 100000), INT_MAX);
    EXPECT_EQ(store.GetInt("TotalCoin"), INT_MAX);
}

}  // namespace
