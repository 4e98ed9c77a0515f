#pragma once
#include <memory>
#include <string>

#include "services/adnet/Events.h"
#include "services/adnet/Request.h"
#include "services/adnet/Types.h"

namespace adnet {

struct Core;

// A banner view: a unit of a size at a position on screen (banners and rectangles alike).
// Made by Sdk::CreateBanner. Loads on request; show and hide only change its visibility.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(std::shared_ptr<Core> core, std::string unitId, AdSize size, AdPosition position);

    // Attach before loading; events arrive on the worker thread.
    void SetEvents(AdEvents events);
    void Load(const Request& request);
    void Show();
    void Hide();
    // Ends the view: no more events, nothing shows.
    void Destroy();

    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    bool IsLoaded() const;
    bool IsVisible() const;
    bool IsDestroyed() const;

    // Raised by the viewer clicking it: opening, leaving the application, closed.
    void Click();

  private:
    friend struct Core;  // answers loads

    void Raise(std::function<void(AdEvents&)> pick);

    std::shared_ptr<Core> core_;
    const std::string unitId_;
    const AdSize size_;
    const AdPosition position_;
    // Guarded by core_->mutex.
    AdEvents events_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
    uint64_t loadGeneration_ = 0;
};

}  // namespace adnet
