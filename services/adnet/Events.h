#pragma once
#include <functional>
#include <string>

#include "services/adnet/Types.h"

namespace adnet {

// Callbacks of a banner view or an interstitial. They are called on the SDK's worker
// thread; an app that touches its own state from them must hand over to its own thread.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

// Callbacks of the rewarded video, on the worker thread as well.
struct RewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const Reward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

}  // namespace adnet
