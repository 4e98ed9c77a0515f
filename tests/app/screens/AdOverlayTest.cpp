// The window's full-screen ad as drawn: until it can be closed it says when, and then its
// close control is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/glm.hpp>

#include "app/render/UiViewport.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/ads/AdScreen.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "tests/app/screens/OffscreenGame.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

class AdOverlay : public ::testing::Test, protected OffscreenGame {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Open(kSize, error)) << error;
        ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
        content::EnsurePersistentAdObjects(runtime);
        content::EnsureAdScreen(runtime);
    }
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60.f); ++i) runtime.Step(1.f / 60.f);
    }
    std::vector<uint8_t> Draw(const std::string& name) {
        renderer.Draw(runtime, surface.Size());
        std::vector<uint8_t> rgba = app::ReadPixels(surface.Size());
        std::filesystem::create_directories(RONIN_SCREENS_DIR);
        std::string error;
        EXPECT_TRUE(
            app::SavePng(std::string(RONIN_SCREENS_DIR) + "/" + name + ".png", kSize, rgba, error))
            << error;
        return rgba;
    }
    // The brightest pixel of a widget's box, 0..1.
    static float Brightest(const std::vector<uint8_t>& rgba, const ui::Widget& widget) {
        const app::UiViewport view = app::UiViewport::Fit(glm::vec2(kSize));
        const ui::Rect r = widget.ScreenRect();
        const glm::vec2 a = view.ToWindow({r.min.x, r.max.y}),
                        b = view.ToWindow({r.max.x, r.min.y});
        float most = 0.f;
        for (int y = std::max(int(a.y), 0); y < std::min(int(b.y), kSize.y); ++y)
            for (int x = std::max(int(a.x), 0); x < std::min(int(b.x), kSize.x); ++x) {
                const uint8_t* c = rgba.data() + (size_t(y) * kSize.x + size_t(x)) * 4;
                most = std::max(most, float(std::max({c[0], c[1], c[2]})) / 255.f);
            }
        return most;
    }
};

TEST_F(AdOverlay, AnInterstitialCountsDownToItsCloseControl) {
    const std::string unit = MediationSettings::interOnPauseAdUnitId;
    AdsPlugin::Instance()->requestInterstitialAd(unit);
    Seconds(1.5f);
    AdsPlugin::Instance()->showInterstitialAd(unit);
    Seconds(0.2f);
    AdScreen* screen = nullptr;
    for (const auto& root : runtime.PersistentScene().Roots())
        if (!screen) screen = root->Get<AdScreen>();
    ASSERT_NE(screen, nullptr);
    const auto* countdown = screen->FullScreen()->FindChild("Countdown")->Get<ui::Label>();
    const auto* close = screen->CloseControl()->Get<ui::Widget>();

    const std::vector<uint8_t> waiting = Draw("ad-countdown");
    EXPECT_EQ(countdown->text, "Close in 2 s");
    EXPECT_GT(Brightest(waiting, *countdown), 0.8f) << "the countdown is drawn";
    EXPECT_LT(Brightest(waiting, *close), 0.15f) << "no close control yet";

    Seconds(AdScreen::kCloseDelay);
    const std::vector<uint8_t> closable = Draw("ad-closable");
    EXPECT_LT(Brightest(closable, *countdown), 0.15f) << "the countdown is gone";
    EXPECT_GT(Brightest(closable, *close), 0.8f) << "the close control and its caption";
}

}  // namespace
