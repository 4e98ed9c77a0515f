/*
 * Keeps the limits in the plain arithmetic, with the store versions only reading a count, passing
 * it through that arithmetic and writing it back.
 */
#include "game/state/Ledger.h"

#include <algorithm>
#include <cstdint>

#include "engine/store/Store.h"

int Ledger::Sum(int count, int change) {
    // Adding in 64 bits keeps INT_MAX + 1 exact, so it clamps to kMost; a count of -5 changed by 3
    // gives 3.
    const int64_t sum = int64_t{std::max(count, 0)} + change;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, kMost));
}

bool Ledger::Spend(int& count, int price) {
    if (price < 0 || count < price) return false;
    count -= price;
    return true;
}

int Ledger::Add(engine::Store& store, std::string_view key, int change) {
    const int after = Sum(store.GetInt(key, 0), change);
    store.SetInt(key, after);
    return after;
}

bool Ledger::Spend(engine::Store& store, std::string_view key, int price) {
    int count = store.GetInt(key, 0);
    // A refused spend returns before the write, leaving the stored value untouched.
    if (!Spend(count, price)) return false;
    store.SetInt(key, count);
    return true;
}
