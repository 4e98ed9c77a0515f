/*
 * Turns the game's ad calls into calls on the ad network and brings the network's events back to
 * the main thread. Banners and interstitials are created on request and held in dictionaries by
 * unit id, while the one rewarded video comes from the network in initiliazePlugin, which must run
 * before the rewarded calls do anything. Attach fills an ad's callback slots with Relay lambdas;
 * these post to the main thread, where Handle logs the event and runs its effect. Some effects
 * lead back into requests: a closed interstitial or rewarded video is followed by a new load.
 */
#include "game/ads/AdsPlugin.h"

#include <charconv>
#include <tuple>

#include "engine/core/Live.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadHandOver.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/RequestBuilder.h"
#include "services/adnet/SdkService.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Gives the shortest text that reads back as the same number, independent of locale: 10.0 becomes
// "10" and 0.5 stays "0.5".
std::string Amount(double amount) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Compares the object as well as the unit id: after a destroy and a new request the same id maps
// to another view, and late events of the old one must not count for it.
bool Holds(const AdsPlugin& plugin, const adnet::BannerView& sender) {
    auto it = plugin._bannerPluginsDict.find(sender.UnitId());
    return it != plugin._bannerPluginsDict.end() && it->second.get() == &sender;
}
bool Holds(const AdsPlugin& plugin, const adnet::Interstitial& sender) {
    auto it = plugin._interstitialPluginsDict.find(sender.UnitId());
    return it != plugin._interstitialPluginsDict.end() && it->second.get() == &sender;
}
// There is a single rewarded video, so comparing the pointer is enough; after OnRemove it is null
// and matches no sender.
bool Holds(const AdsPlugin& plugin, const adnet::RewardedVideo& sender) {
    return plugin.rewardedAd.get() == &sender;
}

// A network callback (run on the network's thread) that hands the event to the main thread.
// There it reaches `deliver` only if the service that asked is still there and still holds
// the ad that raised it; otherwise it is dropped with a log line.
template <class Sender, class Deliver>
auto Relay(const engine::MainThreadHandOver::Poster& post, engine::Ref<AdsPlugin> owner,
           std::weak_ptr<Sender> sender, std::string unitId, const char* handler, Deliver deliver) {
    // Everything is captured by copy, since the callback outlives this call and runs on another
    // thread.
    return [=](const auto&... args) {
        // The arguments are references that need not outlast the callback, so decayed copies
        // travel in the tuple until the main thread gets to them.
        post([=, values = std::make_tuple(std::decay_t<decltype(args)>(args)...)] {
            // Resolved here, on the main thread, and not when the event is raised, because the
            // service may be removed while the event waits in between.
            AdsPlugin* plugin = owner.Get();
            if (!plugin) {
                engine::Log(std::string("AdsPlugin: ignored ") + handler + " for " + unitId +
                            ": the ad service is gone");
                return;
            }
            // The lock also keeps the ad alive during the handler, which may itself destroy and
            // erase it: a closed interstitial requests its unit again and can replace the
            // dictionary's entry.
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

// What the event's log line says after "<name> event received".
std::string Detail() {
    // The overload is picked by the arguments the event carries; an event without any adds nothing
    // to its log line.
    return {};
}
std::string Detail(const std::string& message) {
    return " with message: " + message;
}
// An amount of 10 and a type of "coins" give " for 10 coins".
std::string Detail(const adnet::Reward& reward) {
    return " for " + Amount(reward.amount) + " " + reward.type;
}

// What the service does on one network event: the handler's name (also in the line of an
// event that is dropped), its log line, its effect.
struct Handler {
    const char* name;
    void (AdsPlugin::*before)() = nullptr;  // runs ahead of the log line
    void (AdsPlugin::*after)() = nullptr;   // runs after it
    const char* logged = nullptr;           // the name the log line gives, when not `name`
};

// One row per network event the service listens to: the slot of the network's callback, and
// its handler.
template <class Events, class Callback>
struct Row {
    // A pointer to member, so the table can exist before any events object does and be applied to
    // each new one.
    Callback Events::*slot;
    Handler handler;
};
// Deduces both template arguments from the slot, so the rows below need not spell out the callback
// types.
template <class Events, class Callback>
Row<Events, Callback> On(Callback Events::*slot, Handler handler) {
    return {slot, handler};
}

}  // namespace

// The event tables for the three ad types and the code that connects them. To listen to another
// event, add a row; Attach picks it up, provided a Detail overload accepts the event's arguments.
struct NetworkEvents {
    static const auto& Banner() {
        using E = adnet::AdEvents;
        static const auto rows = std::make_tuple(
            On(&E::loaded, {"HandleAdLoaded"}),
            On(&E::failedToLoad,
               {"HandleAdFailedToLoad", nullptr, nullptr, "HandleFailedToReceiveAd"}),
            On(&E::opening, {"HandleAdOpened"}), On(&E::closed, {"HandleAdClosed"}),
            On(&E::leavingApplication, {"HandleAdLeftApplication"}));
        return rows;
    }

    static const auto& Interstitial() {
        using E = adnet::AdEvents;
        // The closed row uses the `before` step, so the log lines of the new request come ahead of
        // "HandleInterstitialClosed event received".
        static const auto rows = std::make_tuple(
            On(&E::loaded, {"HandleInterstitialLoaded"}),
            On(&E::failedToLoad, {"HandleInterstitialFailedToLoad"}),
            On(&E::opening, {"HandleInterstitialOpened"}),
            // The one just shown is loaded again first.
            On(&E::closed, {"HandleInterstitialClosed", &AdsPlugin::RequestShownInterstitialAgain}),
            On(&E::leavingApplication, {"HandleInterstitialLeftApplication"}));
        return rows;
    }

    static const auto& Rewarded() {
        using E = adnet::RewardedEvents;
        // The rewarded and closed rows work as a pair: the first sets _IsRewardedComplete and the
        // second reads and clears it. A reward is therefore paid only if its event is handled
        // before the close.
        static const auto rows = std::make_tuple(
            On(&E::loaded, {"HandleRewardBasedVideoLoaded"}),
            On(&E::failedToLoad, {"HandleRewardBasedVideoFailedToLoad"}),
            On(&E::opening, {"HandleRewardBasedVideoOpened"}),
            On(&E::started, {"HandleRewardBasedVideoStarted"}),
            On(&E::rewarded, {"HandleRewardBasedVideoRewarded", nullptr, &AdsPlugin::RewardEarned}),
            On(&E::closed,
               {"HandleRewardBasedVideoClosed", nullptr, &AdsPlugin::RewardedVideoClosed}),
            On(&E::leavingApplication, {"HandleRewardBasedVideoLeftApplication"}));
        return rows;
    }

    // Fills every slot of `events` named in `rows` with a relay to its handler.
    template <class Sender, class Events, class Rows>
    static void Attach(AdsPlugin& plugin, const Rows& rows, Events& events,
                       const std::shared_ptr<Sender>& sender, const std::string& unitId) {
        const auto post = plugin.Engine().GetService<engine::MainThreadHandOver>().GetPoster();
        const engine::Ref<AdsPlugin> self(&plugin);
        // Weak because the callbacks end up stored in the ad itself through SetEvents; a shared
        // pointer there would be a cycle that keeps the ad alive for good.
        const std::weak_ptr<Sender> weak = sender;
        // Unpacks the table and makes one assignment per row through the fold over the comma
        // operator. Slots without a row keep the value they had.
        std::apply(
            [&](const auto&... row) {
                ((events.*row.slot =
                      Relay(post, self, weak, unitId, row.handler.name,
                            [h = row.handler](AdsPlugin& p, Sender&, const auto&... args) {
                                // The handler was copied into the lambda, and Detail turns
                                // whatever the event carried into the end of the log line.
                                Handle(p, h, Detail(args...));
                            })),
                 ...);
            },
            rows);
    }

    // Runs on the main thread, in a fixed order: before, log line, after. Either step may be null,
    // and then just the log line is left.
    static void Handle(AdsPlugin& plugin, const Handler& handler, const std::string& detail) {
        if (handler.before) (plugin.*handler.before)();
        engine::Log(std::string(handler.logged ? handler.logged : handler.name) +
                    " event received" + detail);
        if (handler.after) (plugin.*handler.after)();
    }
};

// The banner operations go through separate Op methods, because a plain &AdsPlugin::showBannerAd
// would be ambiguous between its two overloads.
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

// Also finds a service that has not published itself yet, by searching the loaded scenes from
// their roots down. The first one found is published, so later calls return at the first line;
// with none in any scene the result is null.
AdsPlugin* AdsPlugin::Instance(engine::Runtime& runtime) {
    if (AdsPlugin* live = _instance.Get()) return live;
    for (engine::Scene* scene : runtime.LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            if (auto* found = root->GetInChildren<AdsPlugin>(true)) {
                // Does the same two steps as OnCreate. If OnCreate runs for this object
                // afterwards, it finds itself already published and takes neither of its branches.
                engine::Publish(_instance, found);
                found->Object().KeepAcrossLoads();
                return found;
            }
        }
    }
    return nullptr;
}

void AdsPlugin::OnCreate() {
    // Comes first because the unit ids, application id and consent used throughout this class are
    // read from these settings.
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

// Events still waiting for the main thread do no harm after this: Holds finds empty dictionaries
// and a null rewarded video, so Relay drops them with a log line.
void AdsPlugin::OnRemove() {
    // The ads belong to this run's network; nothing of them may outlive the service.
    for (auto& [unit, banner] : _bannerPluginsDict) banner->Destroy();
    for (auto& [unit, ad] : _interstitialPluginsDict) ad->Destroy();
    _bannerPluginsDict.clear();
    _interstitialPluginsDict.clear();
    // The rewarded video was handed out by the network rather than created here, so it is not
    // destroyed; its callbacks are cleared and the reference is let go.
    if (rewardedAd) rewardedAd->SetEvents({});
    rewardedAd.reset();
    engine::Withdraw(_instance, this);
}

adnet::Sdk& AdsPlugin::Network() const {
    return adnet::SdkService::Of(Engine()).Network();
}

// ---------------------------------------------------------------- start-up and requests

void AdsPlugin::initiliazePlugin(bool consent) {
    // The answer is only reported; nothing else depends on it.
    auto& platform = Engine().GetService<engine::Platform>();
    // Both permissions are asked for before the results are combined; calling inside the && would
    // skip the second request whenever the first was denied.
    const bool write = platform.RequestPermission("WRITE_EXTERNAL_STORAGE");
    const bool read = platform.RequestPermission("READ_EXTERNAL_STORAGE");
    engine::Log(write && read ? "permissions granted" : "permissions denied");

    // Stored before anything is requested, since CreateAdRequest reads the consent from here.
    MediationSettings::userConsent = consent;

    adnet::Sdk& sdk = Network();
    sdk.SetPauseAppWhileFullscreen(true);
    sdk.Initialise(MediationSettings::applicationId);

    // Fetches the rewarded video and connects its events, but loads nothing; that waits for
    // requestRewardedVideo.
    initializeRewardedVideo();

    adnet::MediationAdapters& networks = sdk.Adapters();
    networks.a.Initialise();
    networks.a.SetUserConsent(consent);
    // The one adapter told the opposite: consent given means do not restrict, so true is passed on
    // as false.
    networks.b.SetRestrictDataCollection(!consent);
    networks.c.SetConsentMetadata(consent);
    networks.d.SetConsent(consent);

    engine::Log(std::string("initiliazePlugin with consent: ") + TrueFalse(consent));
}

// Built afresh for each load, so a changed consent takes effect with the next request and not for
// ads already loading. The two flags run in opposite directions: without consent "consentString"
// is "0" and "npa" is "1".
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
    // The events are connected before the view is returned, and so before the caller starts the
    // load; a quick result cannot arrive ahead of its listener.
    adnet::AdEvents events;
    NetworkEvents::Attach(*this, NetworkEvents::Banner(), events, view, adUnitId);
    view->SetEvents(std::move(events));
    return view;
}

void AdsPlugin::requestBannerAd(const std::string& adUnitId, adnet::AdSize size,
                                adnet::AdPosition position) {
    // Once per unit and run: a later request (even at another position) changes nothing.
    if (_bannerPluginsDict.count(adUnitId)) return;
    auto view = createBannerAd(adUnitId, size, position);
    view->Load(CreateAdRequest());
    // The view has to be in the dictionary by the time its first event is handled, as Relay drops
    // events from an ad the plugin does not hold.
    _bannerPluginsDict[adUnitId] = std::move(view);
}

void AdsPlugin::requestBannerAd() {
    requestBannerAd(MediationSettings::bannerAdUnitId, MediationSettings::bannerSize,
                    MediationSettings::bannerPosition);
}

// A unit that was not requested, or has been destroyed, is passed over without creating anything.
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
        // Erasing the entry is what lets requestBannerAd create this unit again, for example at
        // another position.
        _bannerPluginsDict.erase(it);
    }
}
void AdsPlugin::destroyBannerAd() {
    destroyBannerAd(MediationSettings::bannerAdUnitId);
}

// The rectangle is a banner under its own unit id and shares the banner dictionary. The two ids
// must differ, or both would work on one entry and the second request would be ignored.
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
    adnet::AdEvents events;
    NetworkEvents::Attach(*this, NetworkEvents::Interstitial(), events, ad, adUnitId);
    ad->SetEvents(std::move(events));
    engine::Log("createInterstitialAd() with adUnit: " + adUnitId);
    return ad;
}

// Keeps an ad that is loading, loaded or on screen and otherwise starts over with a new one. So
// repeated calls for a unit do not pile up loads.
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
        // What reaches this point is neither loading, loaded nor showing, such as an ad whose load
        // failed, so it is replaced rather than loaded again.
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
    // A shared copy keeps the ad alive through Show even if the dictionary entry is replaced
    // meanwhile.
    const std::shared_ptr<adnet::Interstitial> ad = it->second;
    // Read before IsLoaded for the same reason as in requestInterstitialAd: a load that finishes
    // between the two reads is then seen as loaded and shown at once, not missed as neither.
    const bool loading = ad->IsLoading();
    if (ad->IsLoaded()) {
        // Set before Show because the close handler takes the unit to request again from here.
        _tempid = adUnitId;
        ad->Show();
        return;
    }
    engine::Log("Interstitial video ad is not ready yet");
    // Waits only for a load already under way. A failed one is just logged, and nothing here
    // starts a new request.
    if (loading) StartSequence(waitAdToLoad(ad, adUnitId));
}

// Polls in game time, so it stands still while the game is paused.
engine::Sequence AdsPlugin::waitAdToLoad(std::shared_ptr<adnet::Interstitial> interstitial,
                                         std::string adUnitId) {
    while (interstitial->IsLoading()) co_await engine::Wait(0.1f);
    // A load that failed ends the wait without showing anything. The ad and the unit id are
    // parameters by value, so the coroutine holds its own copies after the caller has returned.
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
    adnet::RewardedEvents events;
    // This text stands in for a unit id in the log lines of dropped events, since the unit is
    // chosen only when a load is requested.
    NetworkEvents::Attach(*this, NetworkEvents::Rewarded(), events, rewardedAd,
                          "the rewarded video");
    rewardedAd->SetEvents(std::move(events));
}

// Does nothing until initializeRewardedVideo has run. The same object is loaded again each time,
// unlike an interstitial, which is replaced.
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
        // Cleared before the show, so a reward flag left from earlier cannot pay for this video.
        _IsRewardedComplete = false;
        rewardedAd->Show();
    } else {
        engine::Log("Reward based video ad is not ready yet");
    }
}

// ---------------------------------------------------------------- effects of network events

void AdsPlugin::RequestShownInterstitialAgain() {
    const std::string unit = _tempid;
    requestInterstitialAd(unit);
}

// Only records the reward; RewardedVideoClosed pays it out.
void AdsPlugin::RewardEarned() {
    _IsRewardedComplete = true;
}

// Watched to the end, the flag is true, so subscribers are told and it is cleared; closed early,
// it is still false and nobody is told. The next video is requested in both cases.
void AdsPlugin::RewardedVideoClosed() {
    // The reward is delivered at close, and only for a video whose reward arrived.
    if (_IsRewardedComplete) onCompleteRewardedVideo.Raise();
    // Cleared after Raise, so a subscriber that reads the flag while it runs still sees true.
    _IsRewardedComplete = false;
    requestRewardedVideo(MediationSettings::rewardedAdUnitId);
}
