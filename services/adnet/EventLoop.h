#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace adnet {

// The SDK's own worker thread and its timeline of things to do. In real-time mode the worker
// runs each item when its time comes. In deterministic mode time stands still until the owner
// calls Pump(dt): the worker then runs everything due within dt (also items those add) while
// Pump waits, so events still come from the worker thread but only when the owner says so.
class EventLoop {
  public:
    explicit EventLoop(bool deterministic);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Runs `fn` on the worker `delay` seconds from now. Safe from any thread; dropped once
    // stopped.
    void Post(double delay, std::function<void()> fn);
    // Deterministic mode: advances the clock by dt and returns once the worker has run all
    // that was due. No-op in real-time mode or when called from the worker itself.
    void Pump(double dt);
    // Stops and joins the worker; what is still queued never runs.
    void Stop();

    double Now() const;
    bool Deterministic() const { return deterministic_; }
    bool OnWorker() const { return std::this_thread::get_id() == workerId_.load(); }

  private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    // Heap order: earliest due first, then in posting order.
    static bool Later(const Item& a, const Item& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
    void Run();
    double RealNow() const;
    Item PopLocked();

    const bool deterministic_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Item> heap_;
    uint64_t nextOrder_ = 0;
    double now_ = 0;     // deterministic clock
    double target_ = 0;  // where the current pump ends
    bool pumping_ = false;
    bool stop_ = false;
    std::atomic<std::thread::id> workerId_{};
    std::thread worker_;  // last: starts once the rest is initialised
};

}  // namespace adnet
