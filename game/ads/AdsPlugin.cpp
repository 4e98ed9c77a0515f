#include "game/ads/AdsPlugin.h"

#include <charconv>
#include <tuple>

#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "game/ads/MainThreadHandOver.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/RequestBuilder.h"
#include "services/adnet/SdkService.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string Amount(double amount) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

bool Holds(const AdsPlugin& plugin, const adnet::BannerView& sender) {
    auto it = plugin._bannerPluginsDict.find(sender.UnitId());
    return it != plugin._bannerPluginsDict.end() && it->second.get() == &sender;
}
bool Holds(const AdsPlugin& plugin, const adnet::Interstitial& sender) {
    auto it = plugin._interstitialPluginsDict.find(sender.UnitId());
    return it != plugin._interstitialPluginsDict.end() && it->second.get() == &sender;
}
bool Holds(const AdsPlugin& plugin, const adnet::RewardedVideo& sender) {
    return plugin.rewardedAd.get() == &sender;
}

// A network callback (run on the network's thread) that hands the event to the main thread.
// There it reaches `deliver` only if the service that asked is still there and still holds
// the ad that raised it; otherwise it is dropped with a log line.
template <class Sender, class Deliver>
auto Relay(const MainThreadHandOver::Poster& post, engine::Ref<AdsPlugin> owner,
           std::weak_ptr<Sender> sender, std::string unitId, const char* handler, Deliver deliver) {
    return [=](const auto&... args) {
        post([=, values = std::make_tuple(std::decay_t<decltype(args)>(args)...)] {
            AdsPlugin* plugin = owner.Get();
            if (!plugin) {
                engine::Log(std::string("AdsPlugin: ignored ") + handler + " for " + unitId +
                            ": the ad service is gone");
                return;
            }
            auto held = sender.lock();
            if (!held || !Holds(*plugin, *held)) {
                engine::Log(std::string("AdsPlugin: ignored ") + handler + " for " + unitId +
                            ": the unit is no longer held");
                return;
            }
            std::apply([&](const auto&... a) { deliver(*plugin, *held, a...); }, values);
        });
    };
}

}  // namespace

const engine::ClassInfo& AdsPlugin::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("AdsPlugin")
            .Op("initiliazePlugin", &AdsPlugin::initiliazePlugin)
            .Op("requestBannerAd", &AdsPlugin::RequestBannerOp)
            .Op("showBannerAd", &AdsPlugin::ShowBannerOp)
            .Op("hideBannerAd", &AdsPlugin::HideBannerOp)
            .Op("destroyBannerAd", &AdsPlugin::DestroyBannerOp)
            .Op("requestRectangleAd", &AdsPlugin::RequestRectangleTopRightOp)
            .Op("showRectangleAd", &AdsPlugin::showRectangleAd)
            .Op("hideRectangleAd", &AdsPlugin::hideRectangleAd)
            .Op("destroyRectangleAd", &AdsPlugin::destroyRectangleAd)
            .Op("requestInterstitialAd", &AdsPlugin::requestInterstitialAd)
            .Op("showInterstitialAd", &AdsPlugin::showInterstitialAd)
            .Op("destroyInterstitialAd", &AdsPlugin::destroyInterstitialAd)
            .Op("requestRewardedVideo", &AdsPlugin::requestRewardedVideo)
            .Op("showRewardedVideo", &AdsPlugin::showRewardedVideo)
            .Field("_IsRewardedComplete", &AdsPlugin::_IsRewardedComplete)
            .Field("_tempid", &AdsPlugin::_tempid);
    return info;
}
// ---------------------------------------------------------------- instance

AdsPlugin* AdsPlugin::Instance() {
    return _instance.Get();
}

AdsPlugin* AdsPlugin::Instance(engine::Runtime& runtime) {
    if (AdsPlugin* live = _instance.Get()) return live;
    for (engine::Scene* scene : runtime.LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            if (auto* found = root->GetInChildren<AdsPlugin>(true)) {
                engine::Publish(_instance, found);
                found->Object().KeepAcrossLoads();
                return found;
            }
        }
    }
    return nullptr;
}

void AdsPlugin::OnCreate() {
    MediationSettings::EnsureLoaded();
    if (!_instance) {
        engine::Publish(_instance, this);
        Object().KeepAcrossLoads();
    } else if (_instance.Get() != this) {
        // A copy placed in a later scene: the first one stays the service.
        Object().Remove();
    }
    _IsRewardedComplete = false;
}

void AdsPlugin::OnRemove() {
    // The ads belong to this run's network; nothing of them may outlive the service.
    for (auto& [unit, banner] : _bannerPluginsDict) banner->Destroy();
    for (auto& [unit, ad] : _interstitialPluginsDict) ad->Destroy();
    _bannerPluginsDict.clear();
    _interstitialPluginsDict.clear();
    if (rewardedAd) rewardedAd->SetEvents({});
    rewardedAd.reset();
    engine::Withdraw(_instance, this);
}

adnet::Sdk& AdsPlugin::Network() const {
    return Engine().GetService<adnet::SdkService>().Network();
}

// ---------------------------------------------------------------- start-up and requests

void AdsPlugin::initiliazePlugin(bool consent) {
    // The answer is only reported; nothing else depends on it.
    auto& platform = Engine().GetService<engine::Platform>();
    const bool write = platform.RequestPermission("WRITE_EXTERNAL_STORAGE");
    const bool read = platform.RequestPermission("READ_EXTERNAL_STORAGE");
    engine::Log(write && read ? "permissions granted" : "permissions denied");

    MediationSettings::userConsent = consent;

    adnet::Sdk& sdk = Network();
    sdk.SetPauseAppWhileFullscreen(true);
    sdk.Initialise(MediationSettings::applicationId);

    initializeRewardedVideo();

    adnet::MediationAdapters& networks = sdk.Adapters();
    networks.a.Initialise();
    networks.a.SetUserConsent(consent);
    networks.b.SetRestrictDataCollection(!consent);
    networks.c.SetConsentMetadata(consent);
    networks.d.SetConsent(consent);

    engine::Log(std::string("initiliazePlugin with consent: ") + TrueFalse(consent));
}

adnet::Request AdsPlugin::CreateAdRequest() const {
    const bool consent = MediationSettings::userConsent;
    adnet::MediationExtras networkE{
        "E", {{"consentRegulationApplies", "true"}, {"consentString", consent ? "1" : "0"}}};
    adnet::RequestBuilder builder;
    builder.AddTestDevice(std::string(adnet::Request::kSimulator))
        .AddTestDevice(MediationSettings::testDeviceId)
        .AddKeyword("game")
        .AddMediationExtras(std::move(networkE))
        .AddExtra("npa", consent ? "0" : "1");
    return builder.Build();
}

// ---------------------------------------------------------------- banners

std::shared_ptr<adnet::BannerView> AdsPlugin::createBannerAd(const std::string& adUnitId,
                                                             adnet::AdSize size,
                                                             adnet::AdPosition position) {
    auto view = Network().CreateBanner(adUnitId, size, position);
    const auto post = Engine().GetService<MainThreadHandOver>().GetPoster();
    const engine::Ref<AdsPlugin> self(this);
    const std::weak_ptr<adnet::BannerView> weak = view;
    adnet::AdEvents events;
    events.loaded = Relay(post, self, weak, adUnitId, "HandleAdLoaded",
                          [](AdsPlugin& p, adnet::BannerView& s) { p.HandleAdLoaded(s); });
    events.failedToLoad = Relay(post, self, weak, adUnitId, "HandleAdFailedToLoad",
                                [](AdsPlugin& p, adnet::BannerView& s, const std::string& m) {
                                    p.HandleAdFailedToLoad(s, m);
                                });
    events.opening = Relay(post, self, weak, adUnitId, "HandleAdOpened",
                           [](AdsPlugin& p, adnet::BannerView& s) { p.HandleAdOpened(s); });
    events.closed = Relay(post, self, weak, adUnitId, "HandleAdClosed",
                          [](AdsPlugin& p, adnet::BannerView& s) { p.HandleAdClosed(s); });
    events.leavingApplication =
        Relay(post, self, weak, adUnitId, "HandleAdLeftApplication",
              [](AdsPlugin& p, adnet::BannerView& s) { p.HandleAdLeftApplication(s); });
    view->SetEvents(std::move(events));
    return view;
}

void AdsPlugin::requestBannerAd(const std::string& adUnitId, adnet::AdSize size,
                                adnet::AdPosition position) {
    // Once per unit and run: a later request (even at another position) changes nothing.
    if (_bannerPluginsDict.count(adUnitId)) return;
    auto view = createBannerAd(adUnitId, size, position);
    view->Load(CreateAdRequest());
    _bannerPluginsDict[adUnitId] = std::move(view);
}

void AdsPlugin::requestBannerAd() {
    requestBannerAd(MediationSettings::bannerAdUnitId, MediationSettings::bannerSize,
                    MediationSettings::bannerPosition);
}

void AdsPlugin::showBannerAd(const std::string& adUnitId) {
    if (auto it = _bannerPluginsDict.find(adUnitId); it != _bannerPluginsDict.end())
        it->second->Show();
}
void AdsPlugin::showBannerAd() {
    showBannerAd(MediationSettings::bannerAdUnitId);
}

void AdsPlugin::hideBannerAd(const std::string& adUnitId) {
    engine::Log("hideBanner called");
    if (auto it = _bannerPluginsDict.find(adUnitId); it != _bannerPluginsDict.end())
        it->second->Hide();
}
void AdsPlugin::hideBannerAd() {
    hideBannerAd(MediationSettings::bannerAdUnitId);
}

void AdsPlugin::destroyBannerAd(const std::string& adUnitId) {
    if (auto it = _bannerPluginsDict.find(adUnitId); it != _bannerPluginsDict.end()) {
        it->second->Destroy();
        _bannerPluginsDict.erase(it);
    }
}
void AdsPlugin::destroyBannerAd() {
    destroyBannerAd(MediationSettings::bannerAdUnitId);
}

void AdsPlugin::requestRectangleAd(adnet::AdPosition position) {
    requestBannerAd(MediationSettings::rectangleAdUnitId, adnet::AdSize::MediumRectangle(),
                    position);
}
void AdsPlugin::showRectangleAd() {
    showBannerAd(MediationSettings::rectangleAdUnitId);
}
void AdsPlugin::hideRectangleAd() {
    hideBannerAd(MediationSettings::rectangleAdUnitId);
}
void AdsPlugin::destroyRectangleAd() {
    destroyBannerAd(MediationSettings::rectangleAdUnitId);
}

// ---------------------------------------------------------------- interstitials

std::shared_ptr<adnet::Interstitial> AdsPlugin::createInterstitialAd(const std::string& adUnitId) {
    auto ad = Network().CreateInterstitial(adUnitId);
    const auto post = Engine().GetService<MainThreadHandOver>().GetPoster();
    const engine::Ref<AdsPlugin> self(this);
    const std::weak_ptr<adnet::Interstitial> weak = ad;
    adnet::AdEvents events;
    events.loaded =
        Relay(post, self, weak, adUnitId, "HandleInterstitialLoaded",
              [](AdsPlugin& p, adnet::Interstitial& s) { p.HandleInterstitialLoaded(s); });
    events.failedToLoad = Relay(post, self, weak, adUnitId, "HandleInterstitialFailedToLoad",
                                [](AdsPlugin& p, adnet::Interstitial& s, const std::string& m) {
                                    p.HandleInterstitialFailedToLoad(s, m);
                                });
    events.opening =
        Relay(post, self, weak, adUnitId, "HandleInterstitialOpened",
              [](AdsPlugin& p, adnet::Interstitial& s) { p.HandleInterstitialOpened(s); });
    events.closed =
        Relay(post, self, weak, adUnitId, "HandleInterstitialClosed",
              [](AdsPlugin& p, adnet::Interstitial& s) { p.HandleInterstitialClosed(s); });
    events.leavingApplication =
        Relay(post, self, weak, adUnitId, "HandleInterstitialLeftApplication",
              [](AdsPlugin& p, adnet::Interstitial& s) { p.HandleInterstitialLeftApplication(s); });
    ad->SetEvents(std::move(events));
    engine::Log("createInterstitialAd() with adUnit: " + adUnitId);
    return ad;
}

void AdsPlugin::requestInterstitialAd(const std::string& adUnitId) {
    if (auto it = _interstitialPluginsDict.find(adUnitId); it != _interstitialPluginsDict.end()) {
        // Loading before loaded: the network turns one into the other at once, so this order
        // never sees a finishing load as neither.
        const bool loading = it->second->IsLoading();
        const bool loaded = it->second->IsLoaded();
        engine::Log(std::string("requestInterstitialAd(): isLoading ") + TrueFalse(loading));
        engine::Log(std::string("requestInterstitialAd(): isLoaded ") + TrueFalse(loaded));
        if (loaded || loading) return;
        // One on screen is left to close; its close handler requests the unit again.
        if (it->second->IsShowing()) return;
        destroyInterstitialAd(adUnitId);
    }
    engine::Log("requestInterstitialAd(): with AdUnit: " + adUnitId);
    auto ad = createInterstitialAd(adUnitId);
    ad->Load(CreateAdRequest());
    _interstitialPluginsDict[adUnitId] = std::move(ad);
}

void AdsPlugin::showInterstitialAd(const std::string& adUnitId) {
    auto it = _interstitialPluginsDict.find(adUnitId);
    if (it == _interstitialPluginsDict.end()) return;
    const std::shared_ptr<adnet::Interstitial> ad = it->second;
    const bool loading = ad->IsLoading();
    if (ad->IsLoaded()) {
        _tempid = adUnitId;
        ad->Show();
        return;
    }
    engine::Log("Interstitial video ad is not ready yet");
    if (loading) StartSequence(waitAdToLoad(ad, adUnitId));
}

// Polls in game time, so it stands still while the game is paused.
engine::Sequence AdsPlugin::waitAdToLoad(std::shared_ptr<adnet::Interstitial> interstitial,
                                         std::string adUnitId) {
    while (interstitial->IsLoading()) co_await engine::Wait(0.1f);
    if (interstitial->IsLoaded()) {
        _tempid = adUnitId;
        interstitial->Show();
    }
}

void AdsPlugin::destroyInterstitialAd(const std::string& adUnitId) {
    if (auto it = _interstitialPluginsDict.find(adUnitId); it != _interstitialPluginsDict.end()) {
        it->second->Destroy();
        _interstitialPluginsDict.erase(it);
    }
}

// ---------------------------------------------------------------- rewarded video

void AdsPlugin::initializeRewardedVideo() {
    rewardedAd = Network().Rewarded();
    const auto post = Engine().GetService<MainThreadHandOver>().GetPoster();
    const engine::Ref<AdsPlugin> self(this);
    const std::weak_ptr<adnet::RewardedVideo> weak = rewardedAd;
    const std::string unit = "the rewarded video";
    using V = adnet::RewardedVideo;
    adnet::RewardedEvents events;
    events.loaded = Relay(post, self, weak, unit, "HandleRewardBasedVideoLoaded",
                          [](AdsPlugin& p, V& s) { p.HandleRewardBasedVideoLoaded(s); });
    events.failedToLoad = Relay(post, self, weak, unit, "HandleRewardBasedVideoFailedToLoad",
                                [](AdsPlugin& p, V& s, const std::string& m) {
                                    p.HandleRewardBasedVideoFailedToLoad(s, m);
                                });
    events.opening = Relay(post, self, weak, unit, "HandleRewardBasedVideoOpened",
                           [](AdsPlugin& p, V& s) { p.HandleRewardBasedVideoOpened(s); });
    events.started = Relay(post, self, weak, unit, "HandleRewardBasedVideoStarted",
                           [](AdsPlugin& p, V& s) { p.HandleRewardBasedVideoStarted(s); });
    events.rewarded = Relay(
        post, self, weak, unit, "HandleRewardBasedVideoRewarded",
        [](AdsPlugin& p, V& s, const adnet::Reward& r) { p.HandleRewardBasedVideoRewarded(s, r); });
    events.closed = Relay(post, self, weak, unit, "HandleRewardBasedVideoClosed",
                          [](AdsPlugin& p, V& s) { p.HandleRewardBasedVideoClosed(s); });
    events.leavingApplication =
        Relay(post, self, weak, unit, "HandleRewardBasedVideoLeftApplication",
              [](AdsPlugin& p, V& s) { p.HandleRewardBasedVideoLeftApplication(s); });
    rewardedAd->SetEvents(std::move(events));
}

void AdsPlugin::requestRewardedVideo(const std::string& adUnitId) {
    if (!rewardedAd) return;
    const bool loading = rewardedAd->IsLoading();
    const bool loaded = rewardedAd->IsLoaded();
    engine::Log(std::string("requestRewardedVideo(): isLoading ") + TrueFalse(loading));
    engine::Log(std::string("requestRewardedVideo(): isLoaded ") + TrueFalse(loaded));
    if (loaded || loading) return;
    rewardedAd->Load(CreateAdRequest(), adUnitId);
}

bool AdsPlugin::rewardedAvailable() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void AdsPlugin::showRewardedVideo() {
    if (!rewardedAd) return;
    if (rewardedAd->IsLoaded()) {
        _IsRewardedComplete = false;
        rewardedAd->Show();
    } else {
        engine::Log("Reward based video ad is not ready yet");
    }
}

// ---------------------------------------------------------------- event handlers

void AdsPlugin::HandleAdLoaded(adnet::BannerView&) {
    engine::Log("HandleAdLoaded event received");
}

void AdsPlugin::HandleAdFailedToLoad(adnet::BannerView&, const std::string& message) {
    engine::Log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsPlugin::HandleAdOpened(adnet::BannerView&) {
    engine::Log("HandleAdOpened event received");
}

void AdsPlugin::HandleAdClosed(adnet::BannerView&) {
    engine::Log("HandleAdClosed event received");
}

void AdsPlugin::HandleAdLeftApplication(adnet::BannerView&) {
    engine::Log("HandleAdLeftApplication event received");
}

void AdsPlugin::HandleInterstitialLoaded(adnet::Interstitial&) {
    engine::Log("HandleInterstitialLoaded event received");
}

void AdsPlugin::HandleInterstitialFailedToLoad(adnet::Interstitial&, const std::string& message) {
    engine::Log("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdsPlugin::HandleInterstitialOpened(adnet::Interstitial&) {
    engine::Log("HandleInterstitialOpened event received");
}

void AdsPlugin::HandleInterstitialClosed(adnet::Interstitial&) {
    // The one just shown is loaded again first.
    const std::string unit = _tempid;
    requestInterstitialAd(unit);
    engine::Log("HandleInterstitialClosed event received");
}

void AdsPlugin::HandleInterstitialLeftApplication(adnet::Interstitial&) {
    engine::Log("HandleInterstitialLeftApplication event received");
}

void AdsPlugin::HandleRewardBasedVideoLoaded(adnet::RewardedVideo&) {
    engine::Log("HandleRewardBasedVideoLoaded event received");
}

void AdsPlugin::HandleRewardBasedVideoFailedToLoad(adnet::RewardedVideo&,
                                                   const std::string& message) {
    engine::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsPlugin::HandleRewardBasedVideoOpened(adnet::RewardedVideo&) {
    engine::Log("HandleRewardBasedVideoOpened event received");
}

void AdsPlugin::HandleRewardBasedVideoStarted(adnet::RewardedVideo&) {
    engine::Log("HandleRewardBasedVideoStarted event received");
}

void AdsPlugin::HandleRewardBasedVideoRewarded(adnet::RewardedVideo&, const adnet::Reward& reward) {
    engine::Log("HandleRewardBasedVideoRewarded event received for " + Amount(reward.amount) + " " +
                reward.type);
    _IsRewardedComplete = true;
}

void AdsPlugin::HandleRewardBasedVideoClosed(adnet::RewardedVideo&) {
    engine::Log("HandleRewardBasedVideoClosed event received");
    // The reward is delivered at close, and only for a video whose reward arrived.
    if (_IsRewardedComplete && !onCompleteRewardedVideo.Empty()) onCompleteRewardedVideo.Invoke();
    _IsRewardedComplete = false;
    requestRewardedVideo(MediationSettings::rewardedAdUnitId);
}

void AdsPlugin::HandleRewardBasedVideoLeftApplication(adnet::RewardedVideo&) {
    engine::Log("HandleRewardBasedVideoLeftApplication event received");
}
