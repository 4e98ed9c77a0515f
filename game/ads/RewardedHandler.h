#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Subscribers.h"
#include "engine/ui/Label.h"

class AdsPlugin;

// The one reward flow of the run: an offering screen opens the panel with its message and
// sets the pending kind; the watch button plays a rewarded video; a completed video grants
// the pending reward, closes the panel and asks for the next video.
class RewardedHandler : public engine::Component {
  public:
    // Pending reward kinds.
    static constexpr int kSkipLevel = 1;
    static constexpr int kDoubleReward = 2;
    static constexpr int kExtraTime = 3;
    static constexpr int kFreeCoins = 4;
    static constexpr const char* kApology =
        "Sorry Video Ad is Not Available Right Now, Check Your Internet Connection And Try Again "
        "Later !";

    // The flow created last.
    static inline engine::Ref<RewardedHandler> _Instance;
    // Set by the offering screen right after it opens the panel; a scene load clears every
    // kind but free coins.
    static inline int Rwd_Value = 0;

    engine::Ref<engine::SceneObject> RewardedPanel;
    engine::Ref<engine::SceneObject> WatchVideoBtn;
    engine::Ref<ui::Label> RwdMsg;
    engine::ClipPtr BtnPress;  // played once through the sound source on this object

    ENGINE_CLASS_INFO();

    void CheckRewarded(const std::string& Msg);
    void WatchVideo();
    void Cancel();
    void LoadRewarded();
    // Closes the panel (every scene load does) and forgets a pending kind whose screen dies
    // with the load; free coins stay owed until their video ends.
    void CloseOffer();
    void Reward();
    // Waits a second of real time, then rewards. Nothing in the game starts it.
    engine::Sequence CallToReward();

    bool RewardGiven() const { return rewardgiven; }

    void OnCreate() override;
    void OnRemove() override;
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    bool rewardgiven = false;
    engine::Ref<AdsPlugin> subscribedTo_;
    engine::SubscriptionId subscription_ = 0;
};
