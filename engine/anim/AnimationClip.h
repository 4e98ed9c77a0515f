#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace engine {

// A named operation called when a clip's time passes `time` (seconds into the clip).
struct AnimationEvent {
    float time = 0.f;
    std::string operation;
    Value arg;  // bool, or none
};

// One clip: its length, whether it loops, the speed of its root motion (metres per clip
// second along the object's forward axis) and its events, sorted by time.
struct AnimationClip {
    std::string name;
    float length = 1.f;
    bool loop = false;
    float rootMotion = 0.f;
    // A walk or run cycle made for a body of the animator's reference size: a larger body
    // plays it slower and a smaller one quicker, at the same ground speed (Animator::bodyScale).
    bool stride = false;
    std::vector<AnimationEvent> events;

    // Calls fn(event, at) for each event passed when the play time moves from t0 to t1
    // (seconds since the clip started, growing past the length for a looping clip):
    // times in (t0, t1], or [t0, t1] when `fromStart` (a freshly entered clip fires its
    // events at 0), `at` being its time on that scale. A looping clip fires each pass again.
    // Stops early when fn returns false.
    template <class Fn>
    bool ForEachEventBetween(double t0, double t1, bool fromStart, Fn&& fn) const {
        if (events.empty() || t1 < t0) return true;
        auto passed = [&](double at) { return (at > t0 || (fromStart && at >= t0)) && at <= t1; };
        if (!loop || length <= 0.f) {
            for (const AnimationEvent& e : events)
                if (passed(e.time) && !fn(e, static_cast<double>(e.time))) return false;
            return true;
        }
        const double len = length;
        const double first = std::floor(t0 / len);
        const double last = std::floor(t1 / len);
        for (double pass = first; pass <= last; pass += 1.0) {
            for (const AnimationEvent& e : events)
                if (const double at = pass * len + e.time; passed(at) && !fn(e, at)) return false;
        }
        return true;
    }

    // Clip seconds actually played between t0 and t1: a finished one-shot clip holds still.
    double PlayedBetween(double t0, double t1) const {
        if (loop) return t1 - t0;
        return std::max(0.0, std::min<double>(t1, length) - std::min<double>(t0, length));
    }
};

}  // namespace engine
