#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The components whose class defines one per-frame hook, in creation order, each with its
// object and a direct call of the hook. A visit walks the packed list and fetches the
// components (and their objects) a few entries ahead, so a large crowd is not one cache miss
// per component. Joining and leaving during a visit works as in a Roster: one that leaves is
// not called again, one that joins is first called by the next visit.
template <class Slot>
class HookList {
  public:
    void Join(Component& c, HookCall call) {
        uint32_t& slot = Slot::Of(c);
        if (slot != kNone) return;
        if (holes_ > kFewHoles && holes_ * 2 > entries_.size()) Pack();
        slot = static_cast<uint32_t>(entries_.size());
        entries_.push_back({&c, &c.Object(), call});
    }
    void Leave(Component& c) {
        uint32_t& slot = Slot::Of(c);
        if (slot == kNone) return;
        entries_[slot].component = nullptr;
        slot = kNone;
        ++holes_;
    }

    // Calls the hook of every member that `ready` accepts, in creation order.
    template <class Ready>
    void Call(Ready&& ready) {
        Pack();
        struct Running {
            int& depth;
            ~Running() { --depth; }
        } running{++visiting_};
        // Far enough ahead to cover a hook's own work; members joining now are appended and
        // wait for the next visit.
        constexpr size_t kAhead = 8;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) {
                const Entry& next = entries_[i + kAhead];
                __builtin_prefetch(next.component);
                __builtin_prefetch(next.object);
            }
            const Entry& e = entries_[i];
            if (e.component && ready(*e.component)) e.call(*e.component);
        }
    }

    size_t Count() const { return entries_.size() - holes_; }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kFewHoles = 64;

    struct Entry {
        Component* component;  // null: it left
        const SceneObject* object;
        HookCall call;
    };

    void Pack() {
        if (holes_ == 0 || visiting_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.component; });
        for (size_t i = 0; i < entries_.size(); ++i)
            Slot::Of(*entries_[i].component) = static_cast<uint32_t>(i);
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    int visiting_ = 0;
};

}  // namespace engine
