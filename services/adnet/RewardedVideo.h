#pragma once
#include <memory>
#include <string>

#include "services/adnet/Events.h"
#include "services/adnet/Request.h"

namespace adnet {

struct Core;

// The SDK's single rewarded-video object (Sdk::Rewarded). One video at a time: loaded for a
// unit, shown once, then neither loaded nor loading until the next load.
class RewardedVideo : public std::enable_shared_from_this<RewardedVideo> {
  public:
    explicit RewardedVideo(std::shared_ptr<Core> core);

    void SetEvents(RewardedEvents events);
    // Ignored while a video is loading, loaded or showing.
    void Load(const Request& request, std::string unitId);
    bool IsLoaded() const;
    bool IsLoading() const;
    // Shows the loaded video when no other full-screen ad is up; otherwise nothing.
    void Show();

    bool IsShowing() const;
    std::string UnitId() const;

  private:
    friend struct Core;  // answers loads

    void Raise(void (*pick)(const RewardedEvents&));
    void Finished(bool watched);

    std::shared_ptr<Core> core_;
    // Guarded by core_->mutex.
    RewardedEvents events_;
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
};

}  // namespace adnet
