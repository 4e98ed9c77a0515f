#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

// The handlers of one notification, called in the order they were added. A handler may
// subscribe or unsubscribe (itself or others) while the notification is raised: one added
// then is first called by the next raise, one removed is not called again. Raising allocates
// nothing, so it can run every frame; raising with no handlers does nothing.
template <class... Args>
class Subscribers {
  public:
    SubscriptionId Add(std::function<void(Args...)> handler) {
        const SubscriptionId id = next_++;
        (raising_ ? added_ : list_).push_back({id, std::move(handler)});
        return id;
    }

    void Remove(SubscriptionId id) {
        if (id == 0) return;
        for (auto* list : {&list_, &added_})
            for (Entry& e : *list)
                if (e.id == id) e.id = 0;  // a handler running now stays intact until it returns
        if (!raising_) Settle();
    }

    // Handlers subscribed and not removed.
    size_t Count() const {
        size_t n = 0;
        for (const auto* list : {&list_, &added_})
            for (const Entry& e : *list) n += e.id != 0;
        return n;
    }

    void Raise(Args... args) {
        struct Depth {
            int& n;
            Subscribers& owner;
            ~Depth() {
                if (--n == 0) owner.Settle();
            }
        } depth{++raising_, *this};
        // Additions go to added_ meanwhile, so list_ neither grows nor moves.
        for (size_t i = 0; i < list_.size(); ++i)
            if (list_[i].id != 0) list_[i].handler(args...);
    }

  private:
    struct Entry {
        SubscriptionId id;
        std::function<void(Args...)> handler;
    };

    void Settle() {
        std::erase_if(list_, [](const Entry& e) { return e.id == 0; });
        for (Entry& e : added_)
            if (e.id != 0) list_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> list_;
    std::vector<Entry> added_;
    SubscriptionId next_ = 1;
    int raising_ = 0;
};

}  // namespace engine
