/*
 * Drives an Sdk and its ads by hand and checks which events come back, in what order and, in two
 * tests, on which thread. A typical test hooks a Recorder to an ad, calls Load, and moves
 * simulated time on with Pump, which is when the events arrive. Show and the Viewer then open,
 * click or close ads, and a further Pump, often of zero seconds, delivers what that caused.
 * Recorder is filled on the worker thread and emptied on the test thread, so both sides go through
 * its mutex.
 */
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/adnet/RequestBuilder.h"
#include "services/adnet/Sdk.h"

namespace {

using adnet::AdKind;
using adnet::Config;
using adnet::Sdk;
using adnet::VideoViewer;

// Events as the worker raised them, with the thread each came on.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> events;
    // Grows with events, but Take leaves it alone, so it holds an id for each event since the
    // recorder was made.
    std::vector<std::thread::id> threads;

    void Add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }
    // The list is matched to the members of AdEvents by position. The last three handlers have the
    // same signature, so swapping two would still compile and record the wrong names.
    adnet::AdEvents Ad() {
        return {[this] { Add("loaded"); }, [this](const std::string& m) { Add("failed:" + m); },
                [this] { Add("opening"); }, [this] { Add("closed"); }, [this] { Add("leaving"); }};
    }
    adnet::RewardedEvents Video() {
        return {[this] { Add("loaded"); },
                [this](const std::string& m) { Add("failed:" + m); },
                [this] { Add("opening"); },
                [this] { Add("started"); },
                [this](const adnet::Reward& r) {
                    // The cast keeps the text independent of the amount's type: 5 gives
                    // "rewarded:gems:5", while std::to_string on a floating-point 5 would give
                    // 5.000000.
                    Add("rewarded:" + r.type + ":" + std::to_string(static_cast<int>(r.amount)));
                },
                [this] { Add("closed"); },
                [this] { Add("leaving"); }};
    }
};

Config Deterministic() {
    Config c;
    c.deterministic = true;
    c.loadDelaySeconds = 1;
    c.interstitialAutoCloseSeconds = 0;
    // Manual leaves a video up until the test ends it through the Viewer, however much time is
    // pumped.
    c.video = VideoViewer::Manual;
    return c;
}

using Events = std::vector<std::string>;

TEST(AdnetSdk, EventsComeFromTheWorkerOnlyWhenPumpedAfterTheLoadDelay) {
    Sdk sdk(Deterministic());
    Recorder rec;
    auto ad = sdk.CreateInterstitial("unit-1");
    ad->SetEvents(rec.Ad());
    ad->Load(adnet::RequestBuilder().Build());
    EXPECT_TRUE(ad->IsLoading());

    sdk.Pump(0.6);
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_TRUE(ad->IsLoading());
    sdk.Pump(0.4);
    EXPECT_EQ(rec.Take(), Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_FALSE(ad->IsLoading());
    ASSERT_EQ(rec.threads.size(), 1u);
    EXPECT_NE(rec.threads[0], std::this_thread::get_id());
}

TEST(AdnetSdk, RealTimeModeRaisesEventsWithoutPumping) {
    Config c;
    c.loadDelaySeconds = 0;
    Sdk sdk(c);
    std::promise<std::thread::id> loaded;
    auto video = sdk.Rewarded();
    adnet::RewardedEvents events;
    // A promise can be set only once, so a second loaded event would make set_value throw.
    events.loaded = [&] { loaded.set_value(std::this_thread::get_id()); };
    video->SetEvents(events);
    video->Load(adnet::RequestBuilder().Build(), "video");
    auto future = loaded.get_future();
    // Ten seconds is a ceiling, not a pause: the wait ends once the value is set, and the ASSERT
    // keeps get() from blocking forever after a timeout.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());
    EXPECT_TRUE(video->IsLoaded());
}

TEST(AdnetSdk, UnfilledLoadsFailWithAMessageAndLeaveNothingLoading) {
    Config c = Deterministic();
    c.interstitialFill = 0;
    Sdk sdk(c);
    Recorder rec;
    auto ad = sdk.CreateInterstitial("unit-1");
    ad->SetEvents(rec.Ad());
    ad->Load(adnet::RequestBuilder().Build());
    sdk.Pump(1);
    EXPECT_EQ(rec.Take(), Events{"failed:No fill"});
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ad->IsLoading());

    // Overrides the configured fill on the running Sdk, and shows that an ad whose load failed can
    // be loaded again without being recreated.
    sdk.GetViewer().SetFill(true);
    ad->Load(adnet::RequestBuilder().Build());
    sdk.Pump(1);
    EXPECT_EQ(rec.Take(), Events{"loaded"});
}

TEST(AdnetSdk, InterstitialShowsOnceAndClosesOnItsOwnAfterTheConfiguredTime) {
    Config c = Deterministic();
    c.interstitialAutoCloseSeconds = 3;
    Sdk sdk(c);
    Recorder rec;
    auto ad = sdk.CreateInterstitial("unit-1");
    ad->SetEvents(rec.Ad());
    ad->Show();  // not loaded: nothing
    ad->Load(adnet::RequestBuilder().Build());
    ad->Load(adnet::RequestBuilder().Build());  // while loading: ignored
    EXPECT_EQ(sdk.Loads().size(), 1u);
    sdk.Pump(1);
    ad->Show();
    EXPECT_EQ(sdk.GetViewer().Current().kind, AdKind::Interstitial);
    EXPECT_EQ(sdk.GetViewer().Current().unitId, "unit-1");
    // Closing is due 3 seconds after Show: 2.9 leaves the ad open and 0.1 more closes it. The
    // recorder still holds the loaded event from the first Pump, so it is read here along with
    // opening.
    sdk.Pump(2.9);
    EXPECT_EQ(rec.Take(), (Events{"loaded", "opening"}));
    sdk.Pump(0.1);
    EXPECT_EQ(rec.Take(), Events{"closed"});
    EXPECT_EQ(sdk.GetViewer().Current().kind, AdKind::None);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ad->IsLoading());
}

// A banner reloads every scene for hours: the network keeps only the latest loads.
TEST(AdnetSdk, TheLoadsKeptAreTheLatestAndBounded) {
    Sdk sdk(Deterministic());
    auto banner = sdk.CreateBanner("banner", adnet::AdSize::SmartBanner(), adnet::AdPosition::Top);
    const int loads = 3 * static_cast<int>(adnet::Core::kKeptLoads);
    // No Pump separates these loads, yet the list moves on to the last one: unlike an
    // interstitial, a banner takes a new Load while one is pending.
    for (int i = 0; i < loads; ++i)
        banner->Load(adnet::RequestBuilder().AddKeyword(std::to_string(i)).Build());
    const auto kept = sdk.Loads();
    ASSERT_EQ(kept.size(), adnet::Core::kKeptLoads);
    // If K loads are kept out of 3K, numbered from 0, the oldest left is 2K and the newest 3K - 1.
    // The keyword carries the number.
    EXPECT_EQ(kept.front().request.Keywords(),
              std::vector<std::string>{std::to_string(loads - kept.size())});
    EXPECT_EQ(kept.back().request.Keywords(), std::vector<std::string>{std::to_string(loads - 1)});
}

TEST(AdnetSdk, VideoViewerBehaviours) {
    // act is null where the viewer ends the video by itself. after lists the events seen once act
    // and five more seconds are done, afterSecondClose those that a further CloseNow brings.
    struct Case {
        const char* name;
        VideoViewer viewer;
        void (*act)(adnet::Viewer&);
        Events after;
        Events afterSecondClose;
    };
    // A reward comes only with watching to the end, and before closed. Leaving the application
    // does not close a video, so in the last case the later CloseNow is the one that raises
    // closed.
    const Case cases[] = {
        {"watch-to-end", VideoViewer::WatchToEnd, nullptr, {"rewarded:gems:5", "closed"}, {}},
        {"close-early", VideoViewer::CloseEarly, nullptr, {"closed"}, {}},
        {"manual watch",
         VideoViewer::Manual,
         [](adnet::Viewer& v) { v.WatchToEnd(); },
         {"rewarded:gems:5", "closed"},
         {}},
        {"manual close",
         VideoViewer::Manual,
         [](adnet::Viewer& v) { v.CloseNow(); },
         {"closed"},
         {}},
        {"manual leave",
         VideoViewer::Manual,
         [](adnet::Viewer& v) { v.LeaveApplication(); },
         {"leaving"},
         {"closed"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Config c = Deterministic();
        c.video = k.viewer;
        c.videoSeconds = 4;
        c.closeEarlySeconds = 2;
        c.rewardType = "gems";
        c.rewardAmount = 5;
        Sdk sdk(c);
        Recorder rec;
        auto video = sdk.Rewarded();
        video->SetEvents(rec.Video());
        video->Load(adnet::RequestBuilder().Build(), "video-unit");
        sdk.Pump(1);
        video->Show();
        // Zero seconds keep the video from reaching its 2 or 4 second end, yet the opening and
        // started events are delivered.
        sdk.Pump(0);
        EXPECT_EQ(rec.Take(), (Events{"loaded", "opening", "started"}));
        EXPECT_TRUE(video->IsShowing());
        if (k.act) k.act(sdk.GetViewer());
        sdk.Pump(5);
        EXPECT_EQ(rec.Take(), k.after);
        sdk.GetViewer().CloseNow();  // a video that already closed raises nothing more
        sdk.Pump(1);
        EXPECT_EQ(rec.Take(), k.afterSecondClose);
        EXPECT_FALSE(video->IsLoaded());
    }
}

TEST(AdnetSdk, OneFullScreenAdAtATime) {
    Sdk sdk(Deterministic());
    Recorder inter, video;
    auto ad = sdk.CreateInterstitial("unit-1");
    ad->SetEvents(inter.Ad());
    ad->Load(adnet::RequestBuilder().Build());
    // Rewarded() gives the same video each time, so handlers set through one call serve a Load and
    // a Show made through another.
    sdk.Rewarded()->SetEvents(video.Video());
    sdk.Rewarded()->Load(adnet::RequestBuilder().Build(), "video-unit");
    sdk.Pump(1);
    ad->Show();
    sdk.Rewarded()->Show();  // refused while the interstitial is up
    sdk.Pump(0);
    EXPECT_EQ(video.Take(), Events{"loaded"});
    // The refusal raises no event and does not use up the load, so the Show further down works
    // without a second Load.
    EXPECT_TRUE(sdk.Rewarded()->IsLoaded());
    sdk.GetViewer().CloseNow();
    sdk.Pump(0);
    sdk.Rewarded()->Show();
    sdk.Pump(0);
    EXPECT_EQ(video.Take(), (Events{"opening", "started"}));
}

TEST(AdnetSdk, DestroyedAdsRaiseNothingMore) {
    Sdk sdk(Deterministic());
    Recorder rec;
    auto banner = sdk.CreateBanner("banner", adnet::AdSize::SmartBanner(), adnet::AdPosition::Top);
    auto ad = sdk.CreateInterstitial("unit-1");
    banner->SetEvents(rec.Ad());
    ad->SetEvents(rec.Ad());
    banner->Load(adnet::RequestBuilder().Build());
    ad->Load(adnet::RequestBuilder().Build());
    // Both loads are still pending here, and Pump(2) goes well past their one second, so silence
    // means Destroy cancelled their events.
    banner->Destroy();
    ad->Destroy();
    sdk.Pump(2);
    EXPECT_TRUE(rec.Take().empty());
    banner->Show();
    EXPECT_FALSE(banner->IsVisible());
}

TEST(AdnetSdk, BannerLoadsShowsHidesAndReportsClicks) {
    Sdk sdk(Deterministic());
    Recorder rec;
    auto banner =
        sdk.CreateBanner("rect", adnet::AdSize::MediumRectangle(), adnet::AdPosition::TopRight);
    banner->SetEvents(rec.Ad());
    banner->Load(adnet::RequestBuilder().Build());
    sdk.Pump(1);
    banner->Show();
    EXPECT_TRUE(banner->IsVisible());
    sdk.GetViewer().ClickBanner("rect");
    sdk.Pump(0);
    EXPECT_EQ(rec.Take(), (Events{"loaded", "opening", "leaving", "closed"}));
    banner->Hide();
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(banner->Position(), adnet::AdPosition::TopRight);
    EXPECT_EQ(banner->Size(), adnet::AdSize::MediumRectangle());
}

TEST(AdnetSdk, HandlersMayCallBackIntoTheSdkDuringAPump) {
    Sdk sdk(Deterministic());
    Recorder rec;
    auto ad = sdk.CreateInterstitial("unit-1");
    adnet::AdEvents events = rec.Ad();
    // A close handler that loads again, as apps do; the reload's delay counts from the close.
    events.closed = [&] {
        rec.Add("closed");
        ad->Load(adnet::RequestBuilder().Build());
    };
    ad->SetEvents(events);
    ad->Load(adnet::RequestBuilder().Build());
    sdk.Pump(1);
    ad->Show();
    sdk.GetViewer().CloseNow();
    // The ad closes at 1 second, so the reload is due at 2. This Pump ends at 1.5, still loading;
    // the next ends at 2.5 and raises the second loaded.
    sdk.Pump(0.5);
    EXPECT_TRUE(ad->IsLoading());
    sdk.Pump(1);
    EXPECT_EQ(rec.Take(), (Events{"loaded", "opening", "closed", "loaded"}));
}

TEST(AdnetSdk, RecordsInitialisationConsentAndRequests) {
    Sdk sdk(Deterministic());
    sdk.Initialise("app-1");
    sdk.SetPauseAppWhileFullscreen(true);
    sdk.Adapters().a.Initialise();
    sdk.Adapters().b.SetRestrictDataCollection(true);
    EXPECT_TRUE(sdk.IsInitialised());
    EXPECT_EQ(sdk.ApplicationId(), "app-1");
    EXPECT_TRUE(sdk.PausesAppWhileFullscreen());
    EXPECT_TRUE(sdk.Adapters().a.Initialised());
    EXPECT_EQ(sdk.Adapters().b.RestrictDataCollection(), true);
    EXPECT_FALSE(sdk.Adapters().d.Consent().has_value());

    adnet::RequestBuilder builder;
    builder.AddTestDevice("SIMULATOR").AddTestDevice("SIMULATOR").AddKeyword("game");
    // A second set of extras under the same name replaces the first value, so consentString ends
    // as 1. A repeated test device, by contrast, is simply kept once.
    builder.AddMediationExtras({"E", {{"consentString", "0"}}});
    builder.AddMediationExtras({"E", {{"consentString", "1"}}});
    builder.AddExtra("npa", "1");
    sdk.Rewarded()->Load(builder.Build(), "video-unit");
    const auto loads = sdk.Loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].kind, AdKind::Rewarded);
    EXPECT_EQ(loads[0].unitId, "video-unit");
    const adnet::Request& r = loads[0].request;
    EXPECT_EQ(r.TestDevices().size(), 1u);
    EXPECT_EQ(r.Keywords(), std::vector<std::string>{"game"});
    ASSERT_NE(r.MediationFor("E"), nullptr);
    EXPECT_EQ(r.MediationFor("E")->values.at("consentString"), "1");
    EXPECT_EQ(r.Extra("npa"), "1");
    EXPECT_EQ(r.Extra("absent"), "");
}

}  // namespace
