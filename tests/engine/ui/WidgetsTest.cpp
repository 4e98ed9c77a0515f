/*
 * Checks the widgets' value rules: which inputs are clamped, when a slider notifies, how a screen
 * position is built up and how the sound volume is stored. Tests that need objects in a tree build
 * them in the callback given to Load and keep raw pointers to them; the others work on a lone
 * slider or on the runtime's store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace {

class Widgets : public UiFixture {};

// The four widgets live through the whole table, so each case starts from the previous one's
// value. NaN comes after 1.5, when they hold 1, so its expected 0 shows that NaN is turned into 0
// and not merely ignored.
TEST_F(Widgets, FillAlphaAndSliderValuesStayWithinZeroToOne) {
    ui::Sprite* sprite = nullptr;
    ui::Image* image = nullptr;
    ui::Panel* panel = nullptr;
    ui::Slider* slider = nullptr;
    Load([&](engine::Scene& s) {
        engine::SceneObject& root = s.CreateObject("UI Root");
        sprite = &root.AddChild("Sprite").Add<ui::Sprite>();
        image = &root.AddChild("Image").Add<ui::Image>();
        panel = &root.AddChild("Panel").Add<ui::Panel>();
        slider = &root.AddChild("Slider").Add<ui::Slider>();
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0.f}, {0.f, 0.f}, {0.25f, 0.25f}, {1.f, 1.f}, {1.5f, 1.f}, {nan, 0.f}};
    for (const auto& c : cases) {
        sprite->SetFillAmount(c.in);
        image->SetFillAmount(c.in);
        panel->SetAlpha(c.in);
        slider->SetValue(c.in);
        EXPECT_EQ(sprite->FillAmount(), c.out) << c.in;
        EXPECT_EQ(image->FillAmount(), c.out) << c.in;
        EXPECT_EQ(panel->Alpha(), c.out) << c.in;
        EXPECT_EQ(slider->Value(), c.out) << c.in;
    }
}

TEST_F(Widgets, SliderTellsListenersOnlyOfRealChanges) {
    ui::Slider slider;
    std::vector<float> heard;
    slider.onChange.push_back([&](float v) { heard.push_back(v); });
    slider.SetValue(1.f);  // already 1
    slider.SetValue(0.4f);
    slider.SetValue(0.4f);
    slider.SetValue(-3.f);  // clamps to 0: a change
    slider.SetValue(-1.f);  // still 0
    // Five calls give two notifications, and the listener hears the clamped value: 0, not -3.
    EXPECT_EQ(heard, (std::vector<float>{0.4f, 0.f}));
}

TEST_F(Widgets, ScreenPositionIsAnchorPlusOffsetPlusPlacementUnderTheRoot) {
    ui::Label* label = nullptr;
    Load([&](engine::Scene& s) {
        engine::SceneObject& root = s.CreateObject("UI Root");
        root.localPosition = {5000, -3000, 40};  // parked away from the world: does not count
        engine::SceneObject& panel = root.AddChild("Anchor-BottomRight");
        panel.localPosition = {10, 20, 0};
        label = &panel.AddChild("Coins").Add<ui::Label>();
        label->anchor = ui::Anchor::BottomRight;
        label->offset = {-100, 50};
        label->size = {80, 30};
    });
    // The screen is 1280 wide and y grows upwards from the bottom: 1280 - 100 + 10 = 1190 and 0 +
    // 50 + 20 = 70.
    EXPECT_EQ(label->ScreenPosition(), glm::vec2(1190, 70));
    // The rect is centred on the position: half of 80 by 30 is 40 by 15, so it runs from 1150 to
    // 1230 and from 55 to 85.
    const ui::Rect r = label->ScreenRect();
    EXPECT_EQ(r.min, glm::vec2(1150, 55));
    EXPECT_EQ(r.max, glm::vec2(1230, 85));
    label->anchor = ui::Anchor::TopLeft;
    // 0 - 100 + 10 = -90 and 720 + 50 + 20 = 790: a position may lie off the screen.
    EXPECT_EQ(label->ScreenPosition(), glm::vec2(-90, 790));
    EXPECT_EQ(label->Object().layer, ui::kUiLayer);
}

TEST_F(Widgets, SoundVolumeIsTheStoredFloatSoundClamped) {
    EXPECT_FLOAT_EQ(ui::UiSystem::SoundVolume(runtime), 1.f) << "default when absent";
    EXPECT_FALSE(engine::Store::Of(runtime).HasKey("Sound"));
    ui::UiSystem::SetSoundVolume(runtime, 0.3f);
    // The fallback of -1 can't be a clamped volume, so a key that was never written would show.
    EXPECT_FLOAT_EQ(engine::Store::Of(runtime).GetFloat("Sound", -1.f), 0.3f);
    EXPECT_FLOAT_EQ(ui::UiSystem::SoundVolume(runtime), 0.3f);
    ui::UiSystem::SetSoundVolume(runtime, 7.f);
    EXPECT_FLOAT_EQ(engine::Store::Of(runtime).GetFloat("Sound", -1.f), 1.f);
    ui::UiSystem::SetSoundVolume(runtime, -2.f);
    EXPECT_FLOAT_EQ(ui::UiSystem::SoundVolume(runtime), 0.f);
    // This write goes around SetSoundVolume and its clamp, so the read has to clamp as well.
    engine::Store::Of(runtime).SetFloat("Sound", 4.f);  // a hand-edited store
    EXPECT_FLOAT_EQ(ui::UiSystem::SoundVolume(runtime), 1.f);
}

}  // namespace
