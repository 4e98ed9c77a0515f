/*
 * Carries a reward from offer to payment. An offer opens the panel, the watch button asks the ad
 * service for its video, and the service's completion event leads to Reward, which pays by the
 * pending kind and requests another video. The given flag joins the two ends: WatchVideo clears it
 * and Reward sets it, so one viewing pays at most once. The ad service can be absent, so each use
 * of it is checked.
 */
#include "game/ads/RewardedHandler.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/RewardTargets.h"
#include "game/state/Ledger.h"
#include "game/state/StoreKeys.h"

namespace {
constexpr int kFreeCoinsAmount = 200;
constexpr const char* kTimeOutFailure = "Better Luck Next Time...!";

// Calls a reward operation when its component still exists.
void Pay(const engine::Ref<engine::Component>& target, const char* operation,
         const engine::Value& arg = {}) {
    if (engine::Component* c = target.Get()) c->Invoke(operation, arg);
}
}  // namespace

const engine::ClassInfo& RewardedHandler::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("RewardedHandler")
                                              .Op("CheckRewarded", &RewardedHandler::CheckRewarded)
                                              .Op("WatchVideo", &RewardedHandler::WatchVideo)
                                              .Op("Cancel", &RewardedHandler::Cancel)
                                              .Op("LoadRewarded", &RewardedHandler::LoadRewarded)
                                              .Op("Reward", &RewardedHandler::Reward)
                                              .Field("rewardgiven", &RewardedHandler::rewardgiven);
    return info;
}
void RewardedHandler::OnCreate() {
    // Has to come before the video request below, which reads the rewarded unit id from these
    // settings.
    MediationSettings::EnsureLoaded();
    engine::Publish(_Instance, this);
    rewardgiven = false;
    // The kind is static and would otherwise carry over from an earlier flow object.
    Rwd_Value = 0;
    Object().KeepAcrossLoads();
    // A load closes the offer's panel; what is still owed is for CloseOffer to say.
    Engine().AddSceneChangeHook([self = engine::Ref<RewardedHandler>(this)] {
        // The hook holds a handle, not a bare pointer, so a load after this component is gone does
        // nothing.
        if (RewardedHandler* flow = self.Get()) flow->CloseOffer();
    });
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine()))
        ads->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
}

void RewardedHandler::OnRemove() {
    engine::Withdraw(_Instance, this);
}

void RewardedHandler::OnActivate() {
    AdsPlugin* ads = AdsPlugin::Instance(Engine());
    if (!ads) return;
    // Remembered so that the later removal goes to the very service that was subscribed to,
    // whichever one is live by then.
    subscribedTo_ = ads;
    subscription_ = ads->onCompleteRewardedVideo.Add([self = engine::Ref<RewardedHandler>(this)] {
        if (self) self->Reward();
    });
}

void RewardedHandler::OnDeactivate() {
    // If that service is already gone there is nothing to remove, and only the handle is cleared.
    if (AdsPlugin* ads = subscribedTo_.Get()) ads->onCompleteRewardedVideo.Remove(subscription_);
    subscribedTo_.Reset();
}

void RewardedHandler::CheckRewarded(const std::string& Msg) {
    if (RewardedPanel) RewardedPanel->SetActive(true);
    AdsPlugin* ads = AdsPlugin::Instance(Engine());
    // The panel opens either way. Without a ready video the apology replaces the offer's message
    // and the watch button is hidden.
    const bool available = ads && ads->rewardedAvailable();
    if (RwdMsg) RwdMsg->text = available ? Msg : kApology;
    if (WatchVideoBtn) WatchVideoBtn->SetActive(available);
}

void RewardedHandler::WatchVideo() {
    if (auto* source = Object().Get<engine::SoundSource>(); source && BtnPress)
        source->PlayOneShot(BtnPress);
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine())) ads->showRewardedVideo();
    // Allows one payment for this viewing. Clearing it after the show call is early enough,
    // because the network's events reach the main thread through a queue drained in a later frame.
    rewardgiven = false;
}

void RewardedHandler::Reward() {
    // A repeated completion stops here, before it can pay again or send another request.
    if (rewardgiven) return;
    switch (Rwd_Value) {
        case kSkipLevel:
            engine::Log("Skip Level Reward");
            Pay(RewardTargets::levelSelection, "SkipLevelReward");
            break;
        case kDoubleReward:
            engine::Log("Double Reward");
            Pay(RewardTargets::gamePlayController, "DoubleReward");
            break;
        case kExtraTime:
            engine::Log("Time Reward");
            Pay(RewardTargets::timeController, "TimeReward");
            break;
        case kFreeCoins: {
            engine::Log("Cash reward");
            Ledger::Add(engine::Store::Of(Engine()), StoreKeys::TotalCoin, kFreeCoinsAmount);
            break;
        }
        // No pending kind, for example when a scene load cleared a skip offer while its video was
        // still playing: nothing is paid, but the steps below still run.
        default:
            break;
    }
    // Whatever was paid, the panel closes and the next video is asked for.
    if (RewardedPanel) RewardedPanel->SetActive(false);
    rewardgiven = true;
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine()))
        ads->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
}

void RewardedHandler::Cancel() {
    // Turning down extra time fails the level with this message. The other kinds cost the player
    // nothing when refused.
    if (Rwd_Value == kExtraTime)
        Pay(RewardTargets::gamePlayController, "Failed", std::string(kTimeOutFailure));
}

void RewardedHandler::CloseOffer() {
    if (RewardedPanel) RewardedPanel->SetActive(false);
    // Skip, double and extra time pay into the screen that offered them, which the load
    // ends; free coins go to the store, so a video watched across the load still pays.
    if (Rwd_Value != kFreeCoins) Rwd_Value = 0;
}

void RewardedHandler::LoadRewarded() {
    if (AdsPlugin* ads = AdsPlugin::Instance(Engine()))
        ads->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
}

engine::Sequence RewardedHandler::CallToReward() {
    co_await engine::WaitReal(1.f);
    // Goes through the same guard, so it pays nothing if the completion event got there first.
    Reward();
}
