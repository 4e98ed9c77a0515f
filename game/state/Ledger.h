#pragma once
#include <climits>
#include <string_view>

namespace engine {
class Store;
}

// Every change to a count of coins, stones, keys or potions goes through here. A count stops
// at the top instead of overflowing, never goes below none, and a spend it cannot cover takes
// nothing (the screens check the price first; this is the last word).
class Ledger {
  public:
    static constexpr int kMost = INT_MAX;

    // `count` changed by `change`, kept within 0..kMost; a count found below 0 counts as 0.
    static int Sum(int count, int change);
    static void Add(int& count, int change) { count = Sum(count, change); }
    // Takes `price` off `count` when it covers it; false, and nothing taken, when it does
    // not. A negative price is no price: refused.
    static bool Spend(int& count, int price);

    // The same on a count kept in the store (the coins): one read and at most one write.
    static int Add(engine::Store& store, std::string_view key, int change);
    static bool Spend(engine::Store& store, std::string_view key, int price);
};
