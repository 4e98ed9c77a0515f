#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Subscribers.h"
#include "services/adnet/Sdk.h"

// The game's ad service: the one object between the game and the ad network. Lives for the
// whole run. Every operation is fire-and-forget and is called on the main thread; the
// network's events arrive on its own thread and are handed to the main thread before any
// handler below runs.
class AdsPlugin : public engine::Component {
  public:
    using BannerMap = std::map<std::string, std::shared_ptr<adnet::BannerView>>;
    using InterstitialMap = std::map<std::string, std::shared_ptr<adnet::Interstitial>>;

    // One banner view and one interstitial per ad unit, for the run's network: they go with
    // the service.
    BannerMap _bannerPluginsDict;
    InterstitialMap _interstitialPluginsDict;
    static inline bool bannerShouldHide = false;  // nothing reads it

    std::shared_ptr<adnet::RewardedVideo> rewardedAd;  // absent until initiliazePlugin
    // Called when a rewarded video closes after its reward was earned.
    engine::Subscribers<> onCompleteRewardedVideo;
    bool _IsRewardedComplete = false;
    std::string _tempid;  // unit of the interstitial shown last

    ENGINE_CLASS_INFO();

    // The live ad service, or null.
    static AdsPlugin* Instance();
    // The same; when none is live yet, the first ad service placed in the loaded scenes is
    // taken (and kept across loads). Nothing is ever created here.
    static AdsPlugin* Instance(engine::Runtime& runtime);

    void initiliazePlugin(bool consent);
    adnet::Request CreateAdRequest() const;

    void requestBannerAd(const std::string& adUnitId, adnet::AdSize size,
                         adnet::AdPosition position);
    void requestBannerAd();
    void showBannerAd(const std::string& adUnitId);
    void showBannerAd();
    void hideBannerAd(const std::string& adUnitId);
    void hideBannerAd();
    void destroyBannerAd(const std::string& adUnitId);
    void destroyBannerAd();

    void requestRectangleAd(adnet::AdPosition position);
    void showRectangleAd();
    void hideRectangleAd();
    void destroyRectangleAd();

    std::shared_ptr<adnet::Interstitial> createInterstitialAd(const std::string& adUnitId);
    void requestInterstitialAd(const std::string& adUnitId);
    void showInterstitialAd(const std::string& adUnitId);
    void destroyInterstitialAd(const std::string& adUnitId);

    void initializeRewardedVideo();
    void requestRewardedVideo(const std::string& adUnitId);
    bool rewardedAvailable() const;
    void showRewardedVideo();

    void OnCreate() override;
    void OnRemove() override;

  private:
    static inline engine::Ref<AdsPlugin> _instance;

    std::shared_ptr<adnet::BannerView> createBannerAd(const std::string& adUnitId,
                                                      adnet::AdSize size,
                                                      adnet::AdPosition position);
    engine::Sequence waitAdToLoad(std::shared_ptr<adnet::Interstitial> interstitial,
                                  std::string adUnitId);
    adnet::Sdk& Network() const;

    // The network's events are handled on the main thread, each by a row of a table: the
    // handler's name, its log line, its effect (AdsPlugin.cpp).
    friend struct NetworkEvents;
    void RequestShownInterstitialAgain();
    void RewardEarned();
    void RewardedVideoClosed();

    // Driver and control bindings (no overloads in the published table).
    void RequestBannerOp() { requestBannerAd(); }
    void ShowBannerOp() { showBannerAd(); }
    void HideBannerOp() { hideBannerAd(); }
    void DestroyBannerOp() { destroyBannerAd(); }
    void RequestRectangleTopRightOp() { requestRectangleAd(adnet::AdPosition::TopRight); }
};
