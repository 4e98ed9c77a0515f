/*
 * Checks that the ad service, the ads controller and the reward panel's root exist once each in
 * the runtime's persistent scene, whether a scene builds them, EnsurePersistentAdObjects places
 * them or a later scene brings a second service. The fixture installs a deterministic ad network
 * before a test loads its first scene, and counts persistent roots by name. Two further tests
 * cover the events ScreenHandler fires as its panel is shown and hidden, and the loading of the
 * mediation settings, which are static and must survive a failed load unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/ads/AdsController.h"
#include "game/ads/RewardedHandler.h"
#include "game/ads/ScreenHandler.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

// Records whether it was created.
class Marker : public engine::Component {
  public:
    bool created = false;
    void OnCreate() override { created = true; }
};

class PersistentObjectsTest : public testing_support::SceneFixture {
  protected:
    PersistentObjectsTest() {
        adnet::Config c;
        c.deterministic = true;
        runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, c));
    }
    // Each comparison adds 0 or 1, and only roots are looked at, not their children. Expecting
    // exactly 1 catches a lost object as well as a duplicate.
    int CountRoots(const char* name) {
        int n = 0;
        for (const auto& root : runtime.PersistentScene().Roots()) n += root->name == name;
        return n;
    }
};

TEST_F(PersistentObjectsTest, FirstSceneMakesTheRunLongObjectsOnceAndTheyOutliveLoads) {
    // Set by the builder while First loads, and read right after that load, before Second takes
    // the scene's place.
    Marker* after = nullptr;
    runtime.AddScene("First", [&](engine::Scene& s) {
        BuildPersistentAdObjects(s);
        after = &s.CreateObject("Next").Add<Marker>();
    });
    runtime.AddScene("Second", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    EXPECT_TRUE(after->created);  // the scene's own objects start as usual

    // Leaving First and entering it again runs its request for the persistent objects a second
    // time, while those from the first load are still there.
    runtime.LoadSceneNow("Second");
    runtime.LoadSceneNow("First");
    Frames(2);
    for (const char* name : {kAdServiceObject, kAdsControllerObject, kRewardedRoot})
        EXPECT_EQ(CountRoots(name), 1) << name;
    ASSERT_NE(AdsPlugin::Instance(), nullptr);
    EXPECT_EQ(AdsPlugin::Instance()->Object().GetScene(), &runtime.PersistentScene());
    EXPECT_TRUE(AdsController::_Instance);
    ASSERT_TRUE(RewardedHandler::_Instance);
    // Compares pointers: the handler must hold the very label of the built panel. The lookup
    // includes inactive objects because the panel starts hidden.
    EXPECT_EQ(
        RewardedHandler::_Instance->RwdMsg.Get(),
        runtime.FindIncludingInactive("Rewarded UI Root/RewardedPanel/RwdMsg")->Get<ui::Label>());
    EXPECT_NE(runtime.FindIncludingInactive("Rewarded UI Root/RewardedPanel/WatchVideoBtn"),
              nullptr);
    EXPECT_FALSE(runtime.FindIncludingInactive("Rewarded UI Root/RewardedPanel")->ActiveSelf());
    // The reward flow subscribed to the service's completion as it was enabled.
    EXPECT_EQ(AdsPlugin::Instance()->onCompleteRewardedVideo.Count(), 1u);
}

// Reads the ad service as a screen would when it is created.
class ServiceReader : public engine::Component {
  public:
    AdsPlugin* seen = nullptr;
    // Given the engine, Instance can also find a service that is placed but not yet created, so
    // the result does not depend on which object is created first.
    void OnCreate() override { seen = AdsPlugin::Instance(Engine()); }
};

TEST_F(PersistentObjectsTest, PlacedBeforeAnySceneTheyAreThereWhenALaterSceneStarts) {
    EnsurePersistentAdObjects(runtime);
    EnsurePersistentAdObjects(runtime);  // nothing twice
    ServiceReader* reader = nullptr;
    Load([&](engine::Scene& s) { reader = &s.CreateObject("Screen").Add<ServiceReader>(); });
    ASSERT_NE(reader->seen, nullptr);
    EXPECT_EQ(reader->seen, AdsPlugin::Instance());
    EXPECT_EQ(CountRoots(kRewardedRoot), 1);
    EXPECT_EQ(CountRoots(kAdServiceObject), 1);
}

TEST_F(PersistentObjectsTest, ServicePlacedInALaterSceneRemovesItselfAndTheFirstStays) {
    // The service is added to an ordinary scene object here, so it must notice the existing one by
    // itself and take its whole object away.
    runtime.AddScene("Later", [](engine::Scene& s) { s.CreateObject("Copy").Add<AdsPlugin>(); });
    Load([](engine::Scene&) {});
    EnsurePersistentAdObjects(runtime);
    AdsPlugin* first = AdsPlugin::Instance();
    runtime.LoadSceneNow("Later");
    // A removal takes effect at the end of a frame, so the copy can still be found until one has
    // run.
    Frames(1);
    EXPECT_EQ(AdsPlugin::Instance(), first);
    EXPECT_EQ(runtime.Find("Copy"), nullptr);
}

TEST_F(PersistentObjectsTest, InstanceFindsAServicePlacedButNotYetCreated) {
    Load([](engine::Scene& s) {
        // Under an inactive parent the service is not created, so plain Instance() returns null.
        // The overload with the runtime finds it, brings it into the persistent scene and makes it
        // the one that plain Instance() returns from then on.
        engine::SceneObject& holder = s.CreateObject("Holder");
        holder.SetActive(false);
        holder.AddChild("Service").Add<AdsPlugin>();
    });
    EXPECT_EQ(AdsPlugin::Instance(), nullptr);
    AdsPlugin* found = AdsPlugin::Instance(runtime);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Object().GetScene(), &runtime.PersistentScene());
    EXPECT_EQ(AdsPlugin::Instance(), found);
}

TEST_F(PersistentObjectsTest, ScreenHandlerFiresItsEventsOnShowAndHide) {
    Load([](engine::Scene& s) { s.CreateObject("Panel"); });
    EnsurePersistentAdObjects(runtime);
    engine::SceneObject& panel = *runtime.Find("Panel");
    auto& controller = *AdsController::_Instance;
    auto& handler = panel.Add<ScreenHandler>();
    // Filled in after the handler joins a panel that is already active, so nothing fires before
    // the panel is first hidden. Hiding must run one entry and showing the other, which is why the
    // banner line must still be absent after the first step.
    handler.Events = {{{&controller, "ShowAds", 7}}, {{&controller, "ShowAds", 6}}};
    panel.SetActive(false);
    EXPECT_TRUE(log.Contains("show rectangle"));
    EXPECT_FALSE(log.Contains("Show Banner"));
    panel.SetActive(true);
    EXPECT_TRUE(log.Contains("Show Banner"));
}

TEST(MediationSettingsFile, LoadsTheIdsAndNamesTheFileAndFieldOfABadOne) {
    const auto dir = std::filesystem::temp_directory_path() / "ronin-ads-settings-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "ads.json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // Load reads it. Opening it this way also drops the previous case's text.
    auto write = [&](const std::string& text) { std::ofstream(file) << text; };

    // A good load comes first, so that there is a real banner id to compare with after each failed
    // one.
    ASSERT_TRUE(MediationSettings::Load(MediationSettings::DefaultPath()));
    const std::string banner = MediationSettings::bannerAdUnitId;
    EXPECT_FALSE(banner.empty());

    // The first case passes applicationId and stops at the next missing field; the last is cut off
    // after the colon, so it fails as JSON before a field can be judged. Each expected text is
    // searched for as part of the message.
    const std::pair<std::string, std::string> bad[] = {
        {R"({"applicationId": "a"})", "\"testDeviceId\" is missing"},
        {R"({"applicationId": 3})", "\"applicationId\" must be a non-empty string"},
        {R"({"applicationId": ""})", "\"applicationId\""},
        {R"({"applicationId": )", "not valid JSON"},
    };
    for (const auto& [text, expected] : bad) {
        SCOPED_TRACE(text);
        write(text);
        std::string error;
        EXPECT_FALSE(MediationSettings::Load(file, &error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(MediationSettings::bannerAdUnitId, banner);  // a bad file changes nothing
    }
    std::string error;
    EXPECT_FALSE(MediationSettings::Load(dir / "absent.json", &error));
    EXPECT_NE(error.find("absent.json"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
