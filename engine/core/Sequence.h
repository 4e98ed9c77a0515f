#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Runtime;

// What a suspended sequence waits for.
struct WaitCondition {
    enum class Kind { None, GameTime, RealTime, Until, NextFrame };
    Kind kind = Kind::None;
    double until = 0;    // game or real time to resume at
    uint64_t frame = 0;  // frame it suspended in
    std::function<bool()> predicate;
};

// A timed sequence: a coroutine owned by a component and resumed by the runtime.
//   Sequence Fade() { co_await Wait(1.5f); ... }
//   StartSequence(Fade());
class Sequence {
  public:
    struct promise_type {
        Runtime* runtime = nullptr;
        WaitCondition wait;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at first, so the runtime can adopt it and then run it to its first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
double GameTimeOf(const Runtime&);
double RealTimeOf(const Runtime&);
uint64_t FrameOf(const Runtime&);

struct WaitAwaiter {
    WaitCondition::Kind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in game time: stands still while the time scale is 0.
inline detail::WaitAwaiter Wait(float seconds) {
    return {WaitCondition::Kind::GameTime, seconds, {}};
}
// Waits in real time, whatever the time scale.
inline detail::WaitAwaiter WaitReal(float seconds) {
    return {WaitCondition::Kind::RealTime, seconds, {}};
}
// Waits until the predicate holds; checked once a frame. Capture only trivially destructible
// things (this, pointers, plain values) in a predicate written inside the co_await: g++ 12
// destroys a non-trivial capture (a shared_ptr, a string) of that temporary twice when a
// suspended sequence is destroyed. Name the predicate first if it must own something.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitCondition::Kind::Until, 0, std::move(predicate)};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitCondition::Kind::NextFrame, 0, {}};
}

}  // namespace engine
