/*
 * Records what a suspending coroutine waits for, and logs an exception that leaves its body
 * instead of passing it on to whoever resumed it.
 */
#include "engine/core/Sequence.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception being handled, so that the handlers below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        LogError("timed sequence stopped by an exception");
    }
}

namespace detail {

double GameTimeOf(const Runtime& rt) {
    return rt.Time().gameTime;
}
double RealTimeOf(const Runtime& rt) {
    return rt.Time().realTime;
}
uint64_t FrameOf(const Runtime& rt) {
    return rt.Time().frame;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    const Runtime& rt = *h.promise().runtime;
    WaitCondition& wait = h.promise().wait;
    wait.kind = kind;
    wait.frame = FrameOf(rt);
    wait.predicate = std::move(predicate);
    // The deadline is absolute: at game time 12.0, a wait of 1.5 seconds ends at 13.5.
    if (kind == WaitCondition::Kind::GameTime) wait.until = GameTimeOf(rt) + seconds;
    if (kind == WaitCondition::Kind::RealTime) wait.until = RealTimeOf(rt) + seconds;
}

}  // namespace detail
}  // namespace engine
