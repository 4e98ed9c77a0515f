#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Where a member keeps its place in a roster: its `uint32_t rosterSlot_`, private, with this
// a friend. A member of two rosters gives the second its own accessor of the same shape.
struct RosterSlot {
    template <class T>
    static uint32_t& Of(T& item) {
        return item.rosterSlot_;
    }
};

// The members of one kind a subsystem visits every frame, in sign-in order, so it never
// walks the scene tree. A member signs in when it goes live and out when it stops being live.
//
// Members may sign in or out in the middle of a visit: one that leaves is not visited again,
// one that joins is first visited by the next visit. Leaving clears the slot; the list is
// packed, in order, only while no visit runs: when the next visit starts, or on a sign-in
// once it is mostly holes, so a list nobody visits (the renderer's, with no window) stays
// bounded.
template <class T, class Slot = RosterSlot>
class Roster {
  public:
    void Join(T& item) {
        uint32_t& slot = Slot::Of(item);
        if (slot != kNone) return;
        if (holes_ > kFewHoles && holes_ * 2 > items_.size()) Pack();
        slot = static_cast<uint32_t>(items_.size());
        items_.push_back(&item);
    }
    void Leave(T& item) {
        uint32_t& slot = Slot::Of(item);
        if (slot == kNone) return;
        items_[slot] = nullptr;
        slot = kNone;
        ++holes_;
    }

    // Every member, in sign-in order.
    template <class Fn>
    void ForEach(Fn&& fn) {
        Pack();
        Visit<T>(fn);
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        Visit<const T>(fn);
    }
    // The members that are live (`IsLive()`), in sign-in order.
    template <class Fn>
    void ForEachLive(Fn&& fn) {
        ForEach([&fn](T& item) {
            if (item.IsLive()) fn(item);
        });
    }
    template <class Fn>
    void ForEachLive(Fn&& fn) const {
        ForEach([&fn](const T& item) {
            if (item.IsLive()) fn(item);
        });
    }

    // Members signed in.
    size_t Count() const { return items_.size() - holes_; }
    // Slots held: the members and the holes not packed yet.
    size_t Size() const { return items_.size(); }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kFewHoles = 64;

    template <class U, class Fn>
    void Visit(Fn& fn) const {
        struct Running {
            int& depth;
            ~Running() { --depth; }
        } running{++visiting_};
        // By index over the members there at the start: those joining now are appended, and
        // nothing moves until the visit is over.
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (U* item = items_[i]) fn(*item);
    }

    void Pack() {
        if (holes_ == 0 || visiting_ > 0) return;
        std::erase(items_, nullptr);
        for (size_t i = 0; i < items_.size(); ++i) Slot::Of(*items_[i]) = static_cast<uint32_t>(i);
        holes_ = 0;
    }

    std::vector<T*> items_;
    size_t holes_ = 0;
    mutable int visiting_ = 0;
};

}  // namespace engine
