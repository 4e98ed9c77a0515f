#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/store/Store.h"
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
            ui.localPosition = {0.f, -1000.f, 0.f};
            numbers = &ui.AddChild("DamageNumbers").Add<DamageNumbers>();
        });
    }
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
    const glm::vec2 at = *engine::ProjectToScreen(*camera, hit, ui::UiScreen::Size(runtime));
    EXPECT_NEAR(glm::distance(label->ScreenPosition(), at), 0.f, 1.f) << "where the blow landed";

    Seconds(0.5f);
    EXPECT_GT(label->ScreenPosition().y, at.y + DamageNumbers::kRise * 0.5f) << "floats up";
    EXPECT_LT(label->color.a, 1.f) << "fading";
    EXPECT_GT(label->color.a, 0.f);

    Seconds(0.5f);
    EXPECT_EQ(numbers->Showing(), 0) << "gone after its life";

    EnemyStrikes::Report(runtime, hit, 40.f);
    EnemyStrikes::Report(runtime, hit, 7.f);
    EXPECT_EQ(numbers->Showing(), 2) << "one number a blow";
    EXPECT_EQ(numbers->Object().Children().size(), 2u) << "the first label came back into use";
}

TEST_F(DamageNumbersTest, TheSettingTurnsThemOffAndAPointBehindTheEyeShowsNothing) {
    engine::Store::Of(runtime).SetInt(StoreKeys::DamageNumbers, 0);
    EnemyStrikes::Report(runtime, hit, 10.f);
    EXPECT_EQ(numbers->Showing(), 0);

    engine::Store::Of(runtime).SetInt(StoreKeys::DamageNumbers, 1);
    EnemyStrikes::Report(runtime, {0.f, 2.f, -20.f}, 10.f);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->color.a, 0.f) << "behind the camera: not drawn anywhere";
}

}  // namespace
