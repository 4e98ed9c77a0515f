/*
 * Checks how the ad service comes to be the single instance, how screen events reach the ads
 * controller, and how the id file is loaded. The fixture installs only the network, so each test
 * decides when the service appears: placed in a scene, or made by EnsurePersistentAdObjects. The
 * instances and the loaded ids are static, shared by whatever runs in the same process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/ads/AdsController.h"
#include "game/ads/ScreenHandler.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/TempDir.h"

namespace {

// The ad service's own rules of life, without the run-long objects made for it.
class AdServiceTest : public testing_support::SceneFixture {
  protected:
    // The network has to be installed before a test creates an ad service.
    AdServiceTest() {
        adnet::Config c;
        c.deterministic = true;
        runtime.InstallService(std::make_unique<adnet::SdkService>(runtime, c));
    }
};

TEST_F(AdServiceTest, ServicePlacedInALaterSceneRemovesItselfAndTheFirstStays) {
    // Adding the scene only registers its builder; the second service is made when LoadSceneNow
    // runs, after the first has become the instance.
    runtime.AddScene("Later", [](engine::Scene& s) { s.CreateObject("Copy").Add<AdsPlugin>(); });
    Load([](engine::Scene&) {});
    content::EnsurePersistentAdObjects(runtime);
    AdsPlugin* first = AdsPlugin::Instance();
    runtime.LoadSceneNow("Later");
    Frames(1);
    EXPECT_EQ(AdsPlugin::Instance(), first);
    EXPECT_EQ(runtime.Find("Copy"), nullptr);
}

TEST_F(AdServiceTest, InstanceFindsAServicePlacedButNotYetCreated) {
    Load([](engine::Scene& s) {
        engine::SceneObject& holder = s.CreateObject("Holder");
        // Under an inactive parent the service isn't woken, so it hasn't registered itself and the
        // plain Instance() still gives null.
        holder.SetActive(false);
        holder.AddChild("Service").Add<AdsPlugin>();
    });
    EXPECT_EQ(AdsPlugin::Instance(), nullptr);
    // Given the runtime, the lookup finds the sleeping service, moves it to the persistent scene
    // and makes it the instance that the plain call returns from then on.
    AdsPlugin* found = AdsPlugin::Instance(runtime);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Object().GetScene(), &runtime.PersistentScene());
    EXPECT_EQ(AdsPlugin::Instance(), found);
}

TEST_F(AdServiceTest, ScreenHandlerFiresItsEventsOnShowAndHide) {
    Load([](engine::Scene& s) { s.CreateObject("Panel"); });
    content::EnsurePersistentAdObjects(runtime);
    engine::SceneObject& panel = *runtime.Find("Panel");
    auto& controller = *AdsController::_Instance;
    auto& handler = panel.Add<ScreenHandler>();
    // The first list fires on show and the second on hide; 7 is the banner placement and 6 the
    // rectangle. The panel was already active when the handler was added, so it is hidden first
    // and shown afterwards.
    handler.Events = {{{&controller, "ShowAds", 7}}, {{&controller, "ShowAds", 6}}};
    panel.SetActive(false);
    EXPECT_TRUE(log.Contains("show rectangle"));
    EXPECT_FALSE(log.Contains("Show Banner"));
    panel.SetActive(true);
    EXPECT_TRUE(log.Contains("Show Banner"));
}

TEST(MediationSettingsFile, LoadsTheIdsAndNamesTheFileAndFieldOfABadOne) {
    // A directory of its own: this test also runs in the threaded-tests program, at the
    // same time.
    testing_support::TempDir dir;
    const auto file = dir.path() / "ads.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    auto write = [&](const std::string& text) { std::ofstream(file) << text; };

    std::string error;
    // The shipped file is loaded first, so there is a known id for the bad files to leave alone.
    ASSERT_TRUE(MediationSettings::Load(MediationSettings::DefaultPath(), error)) << error;
    const std::string banner = MediationSettings::bannerAdUnitId;
    EXPECT_FALSE(banner.empty());

    const std::pair<std::string, std::string> bad[] = {
        {R"({"applicationId": "a"})", "\"testDeviceId\" is missing"},
        {R"({"applicationId": 3})", "\"applicationId\" must be a non-empty string"},
        {R"({"applicationId": ""})", "\"applicationId\""},
        {R"({"applicationId": )", "not valid JSON"},
    };
    // The first case gets past a valid applicationId and fails on the next field, so it also shows
    // that a file that is good in part isn't applied in part.
    for (const auto& [text, expected] : bad) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_FALSE(MediationSettings::Load(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(MediationSettings::bannerAdUnitId, banner);  // a bad file changes nothing
    }
    EXPECT_FALSE(MediationSettings::Load(dir.path() / "absent.json", error));
    EXPECT_NE(error.find("absent.json"), std::string::npos);
}

}  // namespace
