#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The members of one kind a subsystem visits every frame, in sign-in order, so it never
// walks the scene tree. A member keeps its own slot (`uint32_t rosterSlot_`, friend of
// Roster) and signs in when it goes live and out when it stops being live. Leaving clears
// the slot; the list is packed on the next visit, or on a sign-in once it is mostly holes,
// so a list nobody visits (the renderer's, with no window) stays bounded.
template <class T>
class Roster {
  public:
    void Join(T& item) {
        if (item.rosterSlot_ != kNone) return;
        if (holes_ > kFewHoles && holes_ * 2 > items_.size()) Pack();
        item.rosterSlot_ = static_cast<uint32_t>(items_.size());
        items_.push_back(&item);
        ++version_;
    }
    void Leave(T& item) {
        if (item.rosterSlot_ == kNone) return;
        items_[item.rosterSlot_] = nullptr;
        item.rosterSlot_ = kNone;
        ++holes_;
        ++version_;
    }

    // Live members in sign-in order. Members must not sign in or out during the visit.
    template <class Fn>
    void ForEachLive(Fn&& fn) {
        Pack();
        for (T* item : items_)
            if (item->IsLive()) fn(*item);
    }
    // Changes whenever a member joins or leaves.
    uint64_t Version() const { return version_; }
    size_t Size() const { return items_.size(); }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kFewHoles = 64;

    void Pack() {
        if (holes_ == 0) return;
        std::erase(items_, nullptr);
        for (size_t i = 0; i < items_.size(); ++i)
            items_[i]->rosterSlot_ = static_cast<uint32_t>(i);
        holes_ = 0;
    }

    std::vector<T*> items_;
    size_t holes_ = 0;
    uint64_t version_ = 0;
};

}  // namespace engine
