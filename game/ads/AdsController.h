#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/Ads_Type.h"

// Maps each placement to the ad service call with its ad unit. Lives for the whole run.
class AdsController : public engine::Component {
  public:
    // The dispatcher created last.
    static inline engine::Ref<AdsController> _Instance;

    ENGINE_CLASS_INFO();

    void ShowAds(Ads_Type AdName);
    // By value, for bindings and the driver; outside 0..7 nothing happens.
    void ShowAds(int AdName);

    void OnCreate() override;
    void OnRemove() override;
};
