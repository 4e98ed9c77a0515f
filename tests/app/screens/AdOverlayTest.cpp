// The window's full-screen ad as drawn: until it can be closed it says when, and then its
// close control is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/glm.hpp>

#include "app/render/FontAtlas.h"
#include "app/render/UiViewport.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/ads/AdScreen.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/CreativeView.h"
#include "game/ads/MediationSettings.h"
#include "services/adnet/Creative.h"
#include "tests/app/screens/OffscreenGame.h"

namespace {

// At this size the UI scale is 1, so reference and picture pixels are equally large and only y is
// turned over: reference (100, 700) is picture pixel (100, 20).
constexpr glm::ivec2 kSize{1280, 720};

// Runs the game without a visible window, so the tests can step it, draw a picture and read
// colours out of its bytes. Time passes for the ads only through Seconds; a picture shows the
// state at the moment it is drawn, so a test that wants a change must step between two pictures.
class AdOverlay : public ::testing::Test, protected OffscreenGame {
  protected:
    // A failed assertion here keeps the test body from running on a game that did not open.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Open(kSize, error)) << error;
        ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
        content::EnsurePersistentAdObjects(runtime);
        content::EnsureAdScreen(runtime);
    }
    // Steps at 60 a second, with any fraction of a step dropped: 1.5 seconds are 90 steps.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60.f); ++i) runtime.Step(1.f / 60.f);
    }
    std::vector<uint8_t> Draw(const std::string& name) { return DrawPicture(name); }
    // Looks through the persistent scene, where the ad screen lives apart from the menu's own
    // scene. Returns null when no root has one, so callers assert on it first.
    AdScreen* Screen() {
        for (const auto& root : runtime.PersistentScene().Roots())
            if (auto* screen = root->Get<AdScreen>()) return screen;
        return nullptr;
    }
    // The colour of the picture at a reference point (y up), averaged over a small square.
    static glm::vec3 At(const std::vector<uint8_t>& rgba, glm::vec2 reference) {
        const glm::vec2 p = app::UiViewport::Fit(glm::vec2(kSize)).ToWindow(reference);
        glm::vec3 sum{0.f};
        // Averages 25 pixels to even out smoothed edges and fine detail. Clamping repeats border
        // pixels near the picture's edge, which keeps the divisor right.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = std::clamp(int(p.x) + dx, 0, kSize.x - 1);
                const int y = std::clamp(int(p.y) + dy, 0, kSize.y - 1);
                // Rows run from the top with four bytes to a pixel, so pixel (3, 2) starts at (2 *
                // 1280 + 3) * 4 = 10252. The fourth byte is not used.
                const uint8_t* c = rgba.data() + (size_t(y) * kSize.x + size_t(x)) * 4;
                sum += glm::vec3(c[0], c[1], c[2]) / 255.f;
            }
        return sum / 25.f;
    }
    // The brightest pixel of a widget's box, 0..1.
    static float Brightest(const std::vector<uint8_t>& rgba, const ui::Widget& widget) {
        const app::UiViewport view = app::UiViewport::Fit(glm::vec2(kSize));
        const ui::Rect r = widget.ScreenRect();
        // The window's y runs down, so the top left corner in the picture comes from the least x
        // and the greatest y. With the corners taken otherwise the loops below would visit
        // nothing.
        const glm::vec2 a = view.ToWindow({r.min.x, r.max.y}),
                        b = view.ToWindow({r.max.x, r.min.y});
        float most = 0.f;
        // Clipped to the picture. A box wholly outside it gives 0, the same as a black one.
        for (int y = std::max(int(a.y), 0); y < std::min(int(b.y), kSize.y); ++y)
            for (int x = std::max(int(a.x), 0); x < std::min(int(b.x), kSize.x); ++x) {
                const uint8_t* c = rgba.data() + (size_t(y) * kSize.x + size_t(x)) * 4;
                // The strongest channel counts, so a pure red is as bright as white.
                most = std::max(most, float(std::max({c[0], c[1], c[2]})) / 255.f);
            }
        return most;
    }
};

TEST_F(AdOverlay, AnInterstitialCountsDownToItsCloseControl) {
    const std::string unit = MediationSettings::interOnPauseAdUnitId;
    // An ad has to be requested and given time to load before it is shown, hence the steps in
    // between.
    AdsPlugin::Instance()->requestInterstitialAd(unit);
    Seconds(1.5f);
    AdsPlugin::Instance()->showInterstitialAd(unit);
    Seconds(0.2f);
    AdScreen* screen = nullptr;
    for (const auto& root : runtime.PersistentScene().Roots())
        if (!screen) screen = root->Get<AdScreen>();
    ASSERT_NE(screen, nullptr);
    const auto* countdown = screen->FullScreen()->FindChild("Countdown")->Get<ui::Label>();
    // The control's object exists before the ad can be closed, so finding it proves nothing; the
    // brightness of its box tells whether it is drawn.
    const auto* close = screen->CloseControl()->Get<ui::Widget>();

    const std::vector<uint8_t> waiting = Draw("ad-countdown");
    EXPECT_EQ(countdown->text, "Close in 2 s");
    EXPECT_GT(Brightest(waiting, *countdown), 0.8f) << "the countdown is drawn";
    // Works because the ground behind the box is dark: the 0.15 leaves room for the ground, and
    // the 0.8 above for lit text.
    EXPECT_LT(Brightest(waiting, *close), 0.15f) << "no close control yet";

    // Added to the 0.2 seconds already shown, this goes past the delay and not just up to it.
    Seconds(AdScreen::kCloseDelay);
    const std::vector<uint8_t> closable = Draw("ad-closable");
    EXPECT_LT(Brightest(closable, *countdown), 0.15f) << "the countdown is gone";
    EXPECT_GT(Brightest(closable, *close), 0.8f) << "the close control and its caption";
}

// The banner and the rectangle show their units' creatives on their grounds, each with its "Ad"
// badge; the video's picture moves as its bar fills.
TEST_F(AdOverlay, EachAdShowsItsUnitsCreativeWithItsBadge) {
    AdsPlugin& ads = *AdsPlugin::Instance();
    ads.initiliazePlugin(true);
    // Both kinds are requested first and share one wait, then both are shown, so a single picture
    // holds the two.
    ads.requestBannerAd(MediationSettings::bannerAdUnitId, adnet::AdSize::Banner(),
                        adnet::AdPosition::Bottom);
    ads.requestRectangleAd(adnet::AdPosition::TopRight);
    Seconds(1.5f);
    ads.showBannerAd(MediationSettings::bannerAdUnitId);
    ads.showRectangleAd();
    Seconds(0.1f);
    const std::vector<uint8_t> shown = Draw("ad-banners");
    AdScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    int banners = 0;
    for (const auto& box : screen->Object().Children()) {
        // The banner and the rectangle are both boxes of this name; inactive ones are passed over.
        // The count after the loop makes sure that the checks inside it ran for two ads.
        if (box->name != "Banner" || !box->ActiveInHierarchy()) continue;
        ++banners;
        // In a box 50 high the point sampled lies 15 above the centre and 4 in from the right
        // edge, so the five pixel square that At averages stays inside the box.
        const ui::Rect r = box->Get<ui::Widget>()->ScreenRect();
        const glm::vec4 ground = box->Get<ui::Widget>()->color;
        // Just inside the box's right edge, half-way up, lies the ground, clear of every part.
        const glm::vec3 drawn = At(shown, {r.max.x - 4.f, r.Center().y + r.Size().y * 0.3f});
        EXPECT_LT(glm::distance(drawn, glm::vec3(ground)), 0.06f) << box->name;
        // The badge's gold, at its left end, clear of its letters.
        const ui::Rect badge = box->FindChild("Badge")->Get<ui::Widget>()->ScreenRect();
        // Colours are compared by their distance in red, green and blue, each from 0 to 1, with
        // alpha left out.
        EXPECT_LT(glm::distance(At(shown, {badge.min.x + 5.f, badge.Center().y}),
                                glm::vec3(box->FindChild("Badge")->Get<ui::Widget>()->color)),
                  0.1f);
    }
    EXPECT_EQ(banners, 2);

    ads.requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    Seconds(1.5f);
    // Showing a video that has not loaded would leave nothing to measure, so the test stops here.
    ASSERT_TRUE(ads.rewardedAvailable());
    ads.showRewardedVideo();
    Seconds(0.5f);
    const auto* played =
        screen->FullScreen()->FindChild("Progress")->FindChild("Played")->Get<ui::Sprite>();
    // Kept as a number because the sprite goes on changing as the video plays.
    const float early = played->FillAmount();
    const std::vector<uint8_t> first = Draw("ad-video");
    const ui::Widget* picture = screen->FullScreen()->FindChild("Picture")->Get<ui::Widget>();
    const ui::Rect r = picture->ScreenRect();
    Seconds(0.7f);
    const std::vector<uint8_t> later = Draw("ad-video-later");
    // A gain of 0.05 in 0.7 seconds is met by an evenly filling bar if the video is shorter than
    // 14 seconds.
    EXPECT_GT(played->FillAmount(), early + 0.05f) << "the bar fills as the video plays";
    // Samples the picture's box every 8 pixels, further apart than the squares At averages, and
    // counts the points whose colour changed clearly. Asking for more than 20 keeps a small
    // flicker from passing as movement.
    int moved = 0;
    for (float x = r.min.x; x < r.max.x; x += 8.f)
        for (float y = r.min.y; y < r.max.y; y += 8.f)
            moved += glm::distance(At(first, {x, y}), At(later, {x, y})) > 0.1f;
    EXPECT_GT(moved, 20) << "its picture moves";
}

// Whatever a unit's creative, its words fit the boxes of every format it shows in, at near the
// size they were written at, and stay on the ad.
TEST_F(AdOverlay, EveryCreativesWordsFitEachFormat) {
    // A single view is built once and shown again for all 160 pairs of creative and format. The
    // labels are collected only once, so the test relies on Show changing the existing labels and
    // not replacing them.
    engine::SceneObject& probe = runtime.ActiveScene()->CreateObject("Probe");
    CreativeView view;
    view.Build(probe, 0);
    std::vector<ui::Label*> labels;
    probe.GetAllInChildren(labels, true);
    // With no labels found the loops below would pass without checking anything.
    ASSERT_GE(labels.size(), 4u);
    const app::FontAtlas& font = renderer.Font();
    const glm::vec2 formats[] = {{320.f, 50.f}, {1280.f, 50.f}, {300.f, 250.f}, {760.f, 460.f}};
    for (int unit = 0; unit < 40; ++unit) {
        const adnet::Creative creative = adnet::MakeCreative("unit-" + std::to_string(unit));
        for (const glm::vec2 format : formats) {
            SCOPED_TRACE(creative.headline + " at " + std::to_string(int(format.x)) + "x" +
                         std::to_string(int(format.y)));
            view.Show(creative, ui::Anchor::Center, {0.f, 0.f}, format);
            // Has to match the anchor, offset and format given to Show, since the labels are
            // measured against this rectangle.
            const ui::Rect ad = ui::Rect::Centered(ui::AnchorPoint(ui::Anchor::Center), format);
            for (const ui::Label* label : labels) {
                // Fit returns the text and size that would be drawn, and either may differ from
                // the label's own.
                const app::FittedText fit =
                    font.Fit(label->text, label->size, float(label->fontSize), label->face);
                // Text written at size 20 may shrink to 16 and no further.
                EXPECT_GE(fit.size, 0.8f * float(label->fontSize)) << '"' << label->text << '"';
                // Measures the fitted text at the fitted size, since that is what has to stay
                // within the label's width; half a pixel is allowed for rounding.
                EXPECT_LE(font.Measure(fit.text, fit.size, label->face), label->size.x + 0.5f)
                    << '"' << label->text << '"';
                // A text can fit its label while the label itself sticks out of the ad, so the box
                // is checked on all four sides as well.
                const ui::Rect r = label->ScreenRect();
                EXPECT_TRUE(r.min.x >= ad.min.x - 0.5f && r.max.x <= ad.max.x + 0.5f &&
                            r.min.y >= ad.min.y - 0.5f && r.max.y <= ad.max.y + 0.5f)
                    << '"' << label->text << '"' << " off the ad";
            }
        }
    }
}

}  // namespace
