/*
 * Runs queued callbacks one at a time on a worker thread, earliest due first. Post pushes an item
 * onto a heap under the mutex; Run pops it and calls it with the mutex released, so a callback may
 * itself call Post or Now. In real-time mode the worker sleeps until the earliest due time. In
 * deterministic mode it sleeps on wake_ until Pump sets target_ and pumping_, while Pump sleeps on
 * idle_ until the worker clears pumping_.
 */
#include "services/adnet/EventLoop.h"

#include <algorithm>

namespace adnet {
namespace {
// Items due within this of the pump's end belong to it (sums of float frame times drift).
constexpr double kEpsilon = 1e-9;
}  // namespace

EventLoop::EventLoop(bool deterministic) : deterministic_(deterministic) {
    worker_ = std::thread([this] { Run(); });
}

EventLoop::~EventLoop() {
    Stop();
}

void EventLoop::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    // A thread cannot join itself, so a Stop from inside a callback only sets the flag, and Run
    // ends once that callback returns.
    if (worker_.joinable() && !OnWorker()) worker_.join();
}

double EventLoop::RealNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double EventLoop::Now() const {
    if (!deterministic_) return RealNow();
    std::lock_guard lock(mutex_);
    return now_;
}

void EventLoop::Post(double delay, std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        const double now = deterministic_ ? now_ : RealNow();
        heap_.push_back(Item{now + std::max(delay, 0.0), nextOrder_++, std::move(fn)});
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    // In deterministic mode no wake-up is needed: a running pump looks at the heap again after
    // each callback, and otherwise the item waits for a later Pump.
    if (!deterministic_) wake_.notify_one();
}

void EventLoop::Pump(double dt) {
    if (!deterministic_ || OnWorker()) return;
    std::unique_lock lock(mutex_);
    if (stop_) return;
    // With now_ at 1.0 and a dt of 0.5 the pump ends at 1.5: an item due at 1.5 still runs, one
    // due at 1.6 waits.
    target_ = now_ + std::max(dt, 0.0);
    // Nothing due by then (most frames): the clock moves on here, without waking the worker
    // and waiting for it, two thread switches a frame.
    if (!pumping_ && (heap_.empty() || heap_.front().due > target_ + kEpsilon)) {
        now_ = target_;
        return;
    }
    pumping_ = true;
    wake_.notify_one();
    idle_.wait(lock, [this] { return !pumping_ || stop_; });
}

EventLoop::Item EventLoop::PopLocked() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Item item = std::move(heap_.back());
    heap_.pop_back();
    return item;
}

void EventLoop::Run() {
    std::unique_lock lock(mutex_);
    workerId_.store(std::this_thread::get_id());
    while (!stop_) {
        if (deterministic_) {
            if (pumping_ && !heap_.empty() && heap_.front().due <= target_ + kEpsilon) {
                Item item = PopLocked();
                // The clock stops at each due time, so delays posted by the callback count from
                // there. In a pump to 0.5, an item due at 0.2 that posts with delay 0.1 has its
                // follow-up run at 0.3, in the same pump.
                now_ = std::max(now_, item.due);
                lock.unlock();
                item.fn();
                lock.lock();
                continue;
            }
            if (pumping_) {
                now_ = target_;
                pumping_ = false;
                idle_.notify_all();
            }
            wake_.wait(lock, [this] { return stop_ || pumping_; });
        } else {
            if (!heap_.empty() && heap_.front().due <= RealNow()) {
                Item item = PopLocked();
                lock.unlock();
                item.fn();
                lock.lock();
                continue;
            }
            if (heap_.empty()) {
                wake_.wait(lock);
            } else {
                const auto due =
                    start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(heap_.front().due));
                // A Post ends this wait early, and the loop then looks at the heap afresh, so a
                // newly added earlier item is not slept through.
                wake_.wait_until(lock, due);
            }
        }
    }
}

}  // namespace adnet
