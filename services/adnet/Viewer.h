#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "services/adnet/Types.h"

namespace adnet {

struct Core;

// The simulated person in front of the screen, for the driver and tests. Each action is
// carried out on the worker thread (in deterministic mode: at the next pump).
class Viewer {
  public:
    explicit Viewer(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    struct Showing {
        AdKind kind = AdKind::None;  // Interstitial, Rewarded or None
        std::string unitId;
    };
    // The full-screen ad on screen now, if any.
    Showing Current() const;

    // Watches the showing video to its end (reward, then closed); closes an interstitial.
    void WatchToEnd();
    // Closes the showing full-screen ad now, without a reward.
    void CloseNow();
    // Taps the showing full-screen ad through to its advertiser.
    void LeaveApplication();
    // Clicks the visible banner view of a unit (opening, leaving, closed).
    void ClickBanner(std::string_view unitId);
    // Every later load fills (true) or fails (false), whatever kind.
    void SetFill(bool fill);

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace adnet
