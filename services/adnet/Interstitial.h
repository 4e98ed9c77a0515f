#pragma once
#include <memory>
#include <string>

#include "services/adnet/Events.h"
#include "services/adnet/Request.h"

namespace adnet {

struct Core;

// A full-screen ad of one unit. Made by Sdk::CreateInterstitial. Shown once per load: after
// it closes it is neither loaded nor loading.
class Interstitial : public std::enable_shared_from_this<Interstitial> {
  public:
    Interstitial(std::shared_ptr<Core> core, std::string unitId);

    void SetEvents(AdEvents events);
    // Ignored while loading, loaded or showing.
    void Load(const Request& request);
    bool IsLoaded() const;
    bool IsLoading() const;
    // Shows it when loaded and no other full-screen ad is up; otherwise nothing.
    void Show();
    void Destroy();

    const std::string& UnitId() const { return unitId_; }
    bool IsShowing() const;
    bool IsDestroyed() const;

  private:
    friend struct Core;  // answers loads

    void Raise(void (*pick)(const AdEvents&));
    void Closed();

    std::shared_ptr<Core> core_;
    const std::string unitId_;
    // Guarded by core_->mutex.
    AdEvents events_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

}  // namespace adnet
