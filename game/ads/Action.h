#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A list of subscribers called with no arguments, in the order they subscribed.
class Action {
  public:
    using Id = uint64_t;

    Id Subscribe(std::function<void()> fn) {
        subscribers_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void Unsubscribe(Id id) {
        std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
    }
    bool Empty() const { return subscribers_.empty(); }
    size_t Count() const { return subscribers_.size(); }
    // A subscriber may subscribe or unsubscribe while it runs; this call sees the list as it was.
    void Invoke() const {
        auto copy = subscribers_;
        for (auto& s : copy) s.second();
    }

  private:
    std::vector<std::pair<Id, std::function<void()>>> subscribers_;
    Id lastId_ = 0;
};
