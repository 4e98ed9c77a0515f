/*
 * Reports blows through EnemyStrikes, steps frames and reads back the labels that DamageNumbers
 * keeps as children of its object. The fixture loads a fresh camera and UI root for each test, and
 * the helpers turn those labels into boxes or pick one out. Positions are compared on screen, by
 * projecting the struck point through the same camera. The tests cover a number's rise, fade and
 * reuse, the spacing of many at once, and the cases in which nothing may be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/store/Store.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiScreen.h"
#include "game/overlays/DamageNumbers.h"
#include "game/state/EnemyStrikes.h"
#include "game/state/StoreKeys.h"
#include "tests/support/SceneFixture.h"

namespace {

// A camera behind the enemy looking at it, and the numbers under a UI root placed elsewhere.
class DamageNumbersTest : public testing_support::SceneFixture {
  protected:
    DamageNumbers* numbers = nullptr;
    engine::Camera* camera = nullptr;
    const glm::vec3 hit{1.f, 2.f, 0.f};

    void SetUp() override {
        Load([&](engine::Scene& s) {
            engine::SceneObject& eye = s.CreateObject("Camera");
            eye.localPosition = {0.f, 2.f, -10.f};
            camera = &eye.Add<engine::Camera>();
            engine::SceneObject& ui = s.CreateObject("UI Root");
            // The root lies 1000 units down, so a label placed without allowing for its parent's
            // position would miss the projected point.
            ui.localPosition = {0.f, -1000.f, 0.f};
            numbers = &ui.AddChild("DamageNumbers").Add<DamageNumbers>();
        });
    }
    // The ink of each number in sight: its digits' box about its centre.
    std::vector<ui::Rect> ShownDigits() const {
        std::vector<ui::Rect> boxes;
        for (const auto& o : numbers->Object().Children()) {
            const ui::Label* label = o->Get<ui::Label>();
            // An active label may still be transparent, as after a blow behind the camera, so
            // alpha is tested as well. Below 0.1 a number counts as out of sight and may overlap
            // others.
            if (!o->ActiveSelf() || !label || label->color.a < 0.1f) continue;
            const float size = float(label->fontSize);
            boxes.push_back(ui::Rect::Centered(
                label->ScreenPosition(),
                {ui::TextMetrics::EstimatedWidth(label->text, size), 0.8f * size}));
        }
        return boxes;
    }
    // Gives the first active label in child order, not the newest, so it is only meaningful while
    // one number shows. Transparent labels count too; null means none is active.
    const ui::Label* Shown() const {
        for (const auto& o : numbers->Object().Children())
            if (o->ActiveSelf()) return o->Get<ui::Label>();
        return nullptr;
    }
};

TEST_F(DamageNumbersTest, ANumberRisesFromTheBlowAndFadesOutThenItsLabelIsReused) {
    EnemyStrikes::Report(runtime, hit, 12.4f);
    const ui::Label* label = Shown();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "12");
    // The projection is dereferenced unchecked, which needs the point in front of the camera: the
    // eye is at z = -10 and the blow at z = 0.
    const glm::vec2 at = *engine::ProjectToScreen(*camera, hit, ui::UiScreen::Size(runtime));
    EXPECT_NEAR(glm::distance(label->ScreenPosition(), at), 0.f, 1.f) << "where the blow landed";

    Seconds(0.5f);
    EXPECT_GT(label->ScreenPosition().y, at.y + DamageNumbers::kRise * 0.5f) << "floats up";
    EXPECT_LT(label->color.a, 1.f) << "fading";
    EXPECT_GT(label->color.a, 0.f);

    Seconds(0.5f);
    EXPECT_EQ(numbers->Showing(), 0) << "gone after its life";

    // No frame passes between these two blows, so the first takes the idle label and the second
    // needs a new one: two children, not three.
    EnemyStrikes::Report(runtime, hit, 40.f);
    EnemyStrikes::Report(runtime, hit, 7.f);
    EXPECT_EQ(numbers->Showing(), 2) << "one number a blow";
    EXPECT_EQ(numbers->Object().Children().size(), 2u) << "the first label came back into use";
}

// A crowd struck at once and struck again as the first numbers rise: every number reads on its
// own, none over another, from the frame it shows until it fades; the newest stays on its blow,
// and the oldest, pushed up to the HUD along the top, go rather than cover it.
TEST_F(DamageNumbersTest, NumbersInACrowdNeverCoverOneAnother) {
    const glm::vec3 crowd[] = {
        {0.f, 2.f, 0.f}, {0.3f, 2.f, 0.2f}, {-0.25f, 2.1f, 0.1f}, {0.1f, 1.9f, -0.2f}};
    const float band = ui::UiScreen::Size(runtime).y - numbers->topClear;
    float highest = 0.f;
    // Besides counting pairs, each call raises `highest`, so it has to run after every step.
    // Strict comparisons let boxes touch, and j < i takes each pair once.
    const auto overlapping = [&] {
        const std::vector<ui::Rect> boxes = ShownDigits();
        for (const ui::Rect& box : boxes) highest = std::max(highest, box.max.y);
        int pairs = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                pairs += boxes[i].min.x < boxes[j].max.x && boxes[j].min.x < boxes[i].max.x &&
                         boxes[i].min.y < boxes[j].max.y && boxes[j].min.y < boxes[i].max.y;
        return pairs;
    };
    int worst = 0, shown = 0;
    for (int wave = 0; wave < 3; ++wave) {
        for (const glm::vec3& at : crowd) EnemyStrikes::Report(runtime, at, 12.f + float(wave));
        // Checked before a frame is stepped: the labels must already be apart when Report returns.
        worst = std::max(worst, overlapping());
        shown = std::max(shown, numbers->Showing());
        for (int frame = 0; frame < 9; ++frame) {
            runtime.Step(kFrame);
            worst = std::max(worst, overlapping());
        }
    }
    // The crowd's texts are 12, 13 and 14, so "50" singles out this label.
    EnemyStrikes::Report(runtime, hit, 50.f);
    const glm::vec2 at = *engine::ProjectToScreen(*camera, hit, ui::UiScreen::Size(runtime));
    const ui::Label* newest = nullptr;
    for (const auto& o : numbers->Object().Children())
        if (const ui::Label* l = o->Get<ui::Label>(); o->ActiveSelf() && l->text == "50")
            newest = l;
    ASSERT_NE(newest, nullptr);
    EXPECT_NEAR(glm::distance(newest->ScreenPosition(), at), 0.f, 1.f) << "the newest on its blow";
    while (numbers->Showing() > 0) {
        runtime.Step(kFrame);
        worst = std::max(worst, overlapping());
    }
    EXPECT_EQ(shown, 12) << "every blow of the crowd in sight together";
    EXPECT_EQ(worst, 0) << "pairs of numbers over one another at once";
    EXPECT_LE(highest, band) << "a stack runs up into the HUD along the top";
}

TEST_F(DamageNumbersTest, TheSettingTurnsThemOffAndAPointBehindTheEyeShowsNothing) {
    engine::Store::Of(runtime).SetInt(StoreKeys::DamageNumbers, 0);
    EnemyStrikes::Report(runtime, hit, 10.f);
    EXPECT_EQ(numbers->Showing(), 0);

    engine::Store::Of(runtime).SetInt(StoreKeys::DamageNumbers, 1);
    // The eye at z = -10 looks towards +z, which puts z = -20 behind it. A label is still
    // activated, but with zero alpha.
    EnemyStrikes::Report(runtime, {0.f, 2.f, -20.f}, 10.f);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->color.a, 0.f) << "behind the camera: not drawn anywhere";
}

}  // namespace
