/*
 * Drives the on-screen side of the ads: a request goes in through the plugin, simulated time lets
 * it load, and the widgets of the one AdScreen are then read for visibility, countdown text and
 * position. Closing goes through real pointer input, so the UI's hit and modal rules are exercised
 * too. Loads take one simulated second, so the tests wait 1.1 s after a request before they show
 * anything.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdScreen.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

// The window's ad screen over the deterministic network, the player being the viewer.
class AdScreenTest : public AdsFixture {
  protected:
    AdScreen* screen = nullptr;

    AdScreenTest() {
        content::EnsureAdScreen(runtime);
        content::EnsureAdScreen(runtime);  // once only
        for (const auto& root : runtime.PersistentScene().Roots())
            if (AdScreen* s = root->Get<AdScreen>()) {
                // The walk goes on after the first find, so a second screen made by the repeated
                // call would be caught here.
                EXPECT_EQ(screen, nullptr) << "two ad screens";
                screen = s;
            }
        Ads().initiliazePlugin(true);
    }
    bool CloseShown() { return screen->CloseControl()->ActiveInHierarchy(); }
    void PressClose() {
        // As a finger would: through the UI toolkit, where the modal rule applies.
        const auto at = ui::UiSystem::HitPoint(*screen->CloseControl());
        // A failed ASSERT returns from this helper only, not from the calling test, which then
        // goes on to its own checks.
        ASSERT_TRUE(at);
        // Press and release are put in separate frames, so the UI sees the pointer go down before
        // it comes up; the extra frame lets the close take effect.
        Input().SetPointer(*at, true);
        Frames(1);
        Input().SetPointer(*at, false);
        Frames(2);
    }
    engine::Input& Input() { return runtime.GetService<engine::Input>(); }
    std::string Countdown() {
        return screen->FullScreen()->FindChild("Countdown")->Get<ui::Label>()->text;
    }
};

TEST_F(AdScreenTest, AnInterstitialCoversTheScreenAndItsCloseComesAfterTheDelay) {
    const std::string unit = MediationSettings::interOnPauseAdUnitId;
    Ads().requestInterstitialAd(unit);
    Seconds(1.1f);
    Ads().showInterstitialAd(unit);
    Frames(2);
    ASSERT_EQ(Showing(), unit);
    EXPECT_TRUE(screen->FullScreen()->ActiveInHierarchy());
    EXPECT_EQ(runtime.GetService<ui::UiSystem>().TopModal(), screen->FullScreen());
    // Until it can be closed, it says when.
    EXPECT_EQ(Countdown(), "Close in 2 s");
    // Less than 0.2 s of the delay is now left, yet the text must say 1, so the seconds are
    // rounded up. The next 0.3 s carries it past the end.
    Seconds(AdScreen::kCloseDelay - 0.2f);
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(Countdown(), "Close in 1 s");
    Seconds(0.3f);
    ASSERT_TRUE(CloseShown());
    EXPECT_EQ(Countdown(), "");
    PressClose();
    EXPECT_EQ(Viewer().Current().kind, adnet::AdKind::None);
    EXPECT_FALSE(screen->FullScreen()->ActiveInHierarchy());
}

TEST_F(AdScreenTest, ARewardedVideoPaysOnlyWhenItsCountdownRunsOut) {
    const float video = float(network->CurrentConfig().videoSeconds);
    int paid = 0;
    Ads().onCompleteRewardedVideo.Add([&paid] { ++paid; });
    // One listener serves both passes, so the count is reset in each.
    for (bool watch : {false, true}) {
        paid = 0;
        SCOPED_TRACE(watch ? "watched" : "closed early");
        Ads().requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        Seconds(1.1f);
        ASSERT_TRUE(Ads().rewardedAvailable());
        Ads().showRewardedVideo();
        Frames(2);
        ASSERT_EQ(Viewer().Current().kind, adnet::AdKind::Rewarded);
        EXPECT_TRUE(CloseShown());  // from the start, unlike an interstitial's
        EXPECT_EQ(Countdown(), "Reward in " + std::to_string(int(video)) + " s");
        if (watch) {
            // Nothing is pressed on this path: the ad must pay and leave the screen by itself once
            // the countdown is over.
            Seconds(video + 0.2f);
        } else {
            // About half a second is left when the close is pressed, so even a nearly finished
            // video pays nothing.
            Seconds(video - 0.5f);
            PressClose();
        }
        EXPECT_EQ(Viewer().Current().kind, adnet::AdKind::None);
        EXPECT_EQ(paid, watch ? 1 : 0);
    }
}

// Visible banner views are drawn where their positions put them; hidden ones are not.
TEST_F(AdScreenTest, BannersShowWhereTheirPositionsSay) {
    Ads().requestRectangleAd(adnet::AdPosition::TopRight);
    Seconds(1.1f);
    Ads().showRectangleAd();
    Frames(2);
    const ui::Widget* box = nullptr;
    for (const auto& child : runtime.PersistentScene().Roots()) {
        if (!child->Get<AdScreen>()) continue;
        // Only active children count, so a hidden banner leaves the box null and the assertion
        // below stops the test before it is used.
        for (const auto& c : child->Children())
            if (c->name == "Banner" && c->ActiveInHierarchy()) box = c->Get<ui::Widget>();
    }
    ASSERT_NE(box, nullptr);
    const ui::Rect r = box->ScreenRect();
    // Top right means that both maximum edges touch the reference size, y growing upwards.
    EXPECT_NEAR(r.max.x, ui::kReferenceSize.x, 0.5f);
    EXPECT_NEAR(r.max.y, ui::kReferenceSize.y, 0.5f);
    EXPECT_NEAR(r.Size().x, 300.f, 0.5f);
    EXPECT_NEAR(r.Size().y, 250.f, 0.5f);
    Ads().hideRectangleAd();
    Frames(2);
    // The widget is read again after the hide, so hiding must switch its object off and not delete
    // it.
    EXPECT_FALSE(box->Object().ActiveInHierarchy());
}

}  // namespace
