/*
 * Checks that the ad objects live in the runtime's persistent scene, exist once however often they
 * are asked for, and are wired up by the time other objects start. The fixture installs a
 * deterministic ad service before any scene is loaded. One test builds the objects from inside a
 * scene's builder and goes through several loads; the other places them ahead of any scene and
 * lets a later scene's component look the service up as it is created. Duplicates are found by
 * counting the persistent scene's roots by name.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsController.h"
#include "game/ads/RewardedHandler.h"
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
    // Counts matches instead of stopping at the first, so a second copy shows up as 2; each
    // comparison adds 0 or 1.
    int CountRoots(const char* name) {
        int n = 0;
        for (const auto& root : runtime.PersistentScene().Roots()) n += root->name == name;
        return n;
    }
};

TEST_F(PersistentObjectsTest, FirstSceneMakesTheRunLongObjectsOnceAndTheyOutliveLoads) {
    Marker* after = nullptr;
    // The builder runs on each load of "First", so it asks for the ad objects again on the second
    // visit and points `after` at a new Marker.
    runtime.AddScene("First", [&](engine::Scene& s) {
        content::BuildPersistentAdObjects(s);
        after = &s.CreateObject("Next").Add<Marker>();
    });
    runtime.AddScene("Second", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    EXPECT_TRUE(after->created);  // the scene's own objects start as usual

    runtime.LoadSceneNow("Second");
    runtime.LoadSceneNow("First");
    Frames(2);
    for (const char* name :
         {content::kAdServiceObject, content::kAdsControllerObject, content::kRewardedRoot})
        EXPECT_EQ(CountRoots(name), 1) << name;
    ASSERT_NE(AdsPlugin::Instance(), nullptr);
    EXPECT_EQ(AdsPlugin::Instance()->Object().GetScene(), &runtime.PersistentScene());
    EXPECT_TRUE(AdsController::_Instance);
    ASSERT_TRUE(RewardedHandler::_Instance);
    // Compares pointers: the handler must hold the very label found under the panel, not one like
    // it. The lookup includes inactive objects because the panel starts hidden.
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
    void OnCreate() override { seen = AdsPlugin::Instance(Engine()); }
};

TEST_F(PersistentObjectsTest, PlacedBeforeAnySceneTheyAreThereWhenALaterSceneStarts) {
    content::EnsurePersistentAdObjects(runtime);
    content::EnsurePersistentAdObjects(runtime);  // nothing twice
    ServiceReader* reader = nullptr;
    // The reader takes the pointer in OnCreate, during the load, so a service that appeared only
    // later would leave `seen` null.
    Load([&](engine::Scene& s) { reader = &s.CreateObject("Screen").Add<ServiceReader>(); });
    ASSERT_NE(reader->seen, nullptr);
    EXPECT_EQ(reader->seen, AdsPlugin::Instance());
    EXPECT_EQ(CountRoots(content::kRewardedRoot), 1);
    EXPECT_EQ(CountRoots(content::kAdServiceObject), 1);
}

}  // namespace
