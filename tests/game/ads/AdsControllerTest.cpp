/*
 * Checks what each ad placement does when the controller's ShowAds is called: which unit appears,
 * which lines are logged and in what order, and how many loads the network sees. Each test clears
 * the log with SkipLines, makes one call and compares the new lines exactly. Placements are
 * reached both by enum value and by number through Invoke, the way screen events call them.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsController.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using Lines = std::vector<std::string>;

class AdsControllerTest : public AdsFixture {
  protected:
    AdsController& Controller() { return *AdsController::_Instance; }
};

// Units still loading make the show call log, which shows where the placement's own line goes.
TEST_F(AdsControllerTest, InterstitialPlacementsShowTheirUnitAndLogAfterTheShowCall) {
    // One placement, the unit it must show and the line it logs. The unit is kept as a pointer to
    // the setting and read when the case runs.
    struct Case {
        Ads_Type placement;
        const std::string* unit;
        const char* line;  // nullptr: none
    };
    const Case cases[] = {
        {Ads_Type::Exit, &MediationSettings::interOnAppExitAdUnitId, "show Exit"},
        {Ads_Type::MainMenu, &MediationSettings::interOnSelectionAdUnitId, "show MainMenu"},
        {Ads_Type::Selection, &MediationSettings::interOnSelectionAdUnitId, "show Selection"},
        {Ads_Type::Pause, &MediationSettings::interOnPauseAdUnitId, "show Pause"},
        {Ads_Type::Success, &MediationSettings::interOnGpEndAdUnitId, "show success"},
        {Ads_Type::Fail, &MediationSettings::interOnGpEndAdUnitId, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        // MainMenu and Selection share a unit, as do Success and Fail. Closing the ad at the end
        // of a round requests the unit again, so in the second of each pair this call finds a load
        // under way and leaves it alone.
        Ads().requestInterstitialAd(*c.unit);
        SkipLines();
        Controller().ShowAds(c.placement);
        // The show call speaks first, because the unit is still loading, and the placement's own
        // line follows. Fail has no line of its own.
        Lines expected{"Interstitial video ad is not ready yet"};
        if (c.line) expected.push_back(c.line);
        EXPECT_EQ(NewLines(), expected);
        Seconds(1.2f);  // loads, and the waiting placement shows it
        EXPECT_EQ(Showing(), *c.unit);
        Viewer().CloseNow();
        Frames(2);
    }
}

TEST_F(AdsControllerTest, RectangleAndBannerPlacementsLogBeforeTheirCalls) {
    Ads().requestBannerAd();
    SkipLines();
    Controller().ShowAds(Ads_Type::Banner);
    EXPECT_EQ(NewLines(), Lines{"Show Banner"});
    EXPECT_TRUE(Ads()._bannerPluginsDict.at(MediationSettings::bannerAdUnitId)->IsVisible());

    // The test never requests the rectangle: the placement does so itself, at the top right.
    Controller().ShowAds(Ads_Type::Rectangle);
    EXPECT_EQ(NewLines(), Lines{"show rectangle"});
    const auto rectangle = Ads()._bannerPluginsDict.at(MediationSettings::rectangleAdUnitId);
    EXPECT_EQ(rectangle->Position(), adnet::AdPosition::TopRight);
    EXPECT_TRUE(rectangle->IsVisible());
    Controller().ShowAds(Ads_Type::Rectangle);  // requested already: the same view
    EXPECT_EQ(Ads()._bannerPluginsDict.at(MediationSettings::rectangleAdUnitId), rectangle);
    // One load for the banner and one for the rectangle; showing the rectangle a second time adds
    // none.
    EXPECT_EQ(network->Loads().size(), 2u);
}

TEST_F(AdsControllerTest, PauseShowsItsInterstitialAndTheRectangleAndResumeHidesOnlyTheRectangle) {
    Ads().requestInterstitialAd(MediationSettings::interOnPauseAdUnitId);
    Seconds(1.1f);
    Controller().ShowAds(Ads_Type::Pause);
    Controller().ShowAds(Ads_Type::Rectangle);
    EXPECT_EQ(Showing(), MediationSettings::interOnPauseAdUnitId);
    const auto rectangle = Ads()._bannerPluginsDict.at(MediationSettings::rectangleAdUnitId);
    EXPECT_TRUE(rectangle->IsVisible());
    // Hiding the rectangle is the whole of what resuming does here, and the interstitial stays on
    // screen until it is closed.
    Ads().hideRectangleAd();
    EXPECT_FALSE(rectangle->IsVisible());
    EXPECT_EQ(Showing(), MediationSettings::interOnPauseAdUnitId);
}

TEST_F(AdsControllerTest, ValuesOutsideThePlacementsDoNothing) {
    SkipLines();
    // Invoke returns true because the operation exists, even when its argument matches no
    // placement. -1 and 8 lie just outside the valid numbers.
    for (int v : {-1, 8, 100}) EXPECT_TRUE(Controller().Invoke("ShowAds", v));
    EXPECT_TRUE(NewLines().empty());
    EXPECT_TRUE(network->Loads().empty());
    Controller().Invoke("ShowAds", 7);  // the published operation reaches the placement
    EXPECT_EQ(NewLines(), Lines{"Show Banner"});
}

}  // namespace
