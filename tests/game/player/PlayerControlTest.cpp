/*
 * Tests how the hero turns, attacks and sounds his steps under player input, and how the camera
 * and two look and drag helpers behave around him. Input arrives in three ways: through the
 * joystick's FeedAxis, through a pointer on a button, or by calling a listener or an animation
 * event directly. After one or more frames the tests read the facing, the animator parameters or
 * the mixer's plays. Helper objects are added to the level through the LoadLevel callback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "HeroFixture.h"
#include "engine/ui/EventListener.h"
#include "game/player/AttachCamera.h"
#include "game/player/LookAtTarget01.h"
#include "game/player/MouseDragRotate.h"

namespace {

// Gives the suite its name and loads nothing, so that each test can pass its own additions to
// LoadLevel.
class PlayerControlTest : public HeroFixture {};

// The facing as a yaw in degrees about the world vertical, 0 = +z, positive toward +x.
float Yaw(const engine::SceneObject& o) {
    const glm::vec3 f = o.Forward();
    // The arguments are x, then z, so that +z gives 0: a forward of (1, 0, 0) gives 90 degrees and
    // (0, 0, -1) gives 180.
    return std::atan2(f.x, f.z) * 180.f / 3.14159265f;
}

TEST_F(PlayerControlTest, StickDirectionSetsFacingAtOnceWithA45DegreeOffset) {
    LoadLevel();
    struct Case {
        glm::vec2 axis;
        float yaw;
    };
    // The yaw is the stick's own angle, clockwise from up, less 45. Stick right is 90 - 45 = 45,
    // and stick down is 180 - 45 = 135.
    const Case cases[] = {
        {{0, 1}, -45},     {{1, 0}, 45},      {{-1, 0}, -135}, {{0, -1}, 135},
        {{0.7f, 0.7f}, 0}, {{0.3f, 0.3f}, 0},  // a small push turns as far as a full one
    };
    for (const Case& c : cases) {
        stick->FeedAxis(c.axis);
        // A single frame must reach the full yaw, so a turn eased over several frames would fail
        // here.
        Frames(1);
        EXPECT_NEAR(Yaw(*hero), c.yaw, 1e-3f) << "axis " << c.axis.x << "," << c.axis.y;
        EXPECT_NEAR(hero->Up().y, 1.f, 1e-5f) << "no pitch or roll";
        EXPECT_TRUE(Param("Run"));
    }

    stick->FeedAxis({0, 0});
    Frames(1);
    EXPECT_FALSE(Param("Run"));
    EXPECT_NEAR(Yaw(*hero), 0.f, 1e-3f) << "releasing keeps the last facing";
}

TEST_F(PlayerControlTest, OnlyTheActiveHeroFollowsTheStick) {
    engine::SceneObject* other = nullptr;
    LoadLevel([&](engine::Scene& s) {
        other = &s.CreateObject("Benched");
        other->Add<engine::Animator>().controller = HeroController();
        other->Add<PlayerControl>();
        other->SetActive(false);
    });
    stick->FeedAxis({1, 0});
    Frames(2);
    EXPECT_NEAR(Yaw(*hero), 45.f, 1e-3f);
    EXPECT_NEAR(Yaw(*other), 0.f, 1e-6f);

    // If the hero still listened, the stick to the left would turn him to -135.
    hero->SetActive(false);  // unsubscribed while inactive
    stick->FeedAxis({-1, 0});
    Frames(1);
    EXPECT_NEAR(Yaw(*hero), 45.f, 1e-3f);
}

TEST_F(PlayerControlTest, AttackFollowsItsButtonAndASkillPressCancelsIt) {
    LoadLevel();
    Press(*attackButton, true);
    Frames(5);
    EXPECT_TRUE(Param("Attack")) << "held";
    Press(*attackButton, false);
    EXPECT_FALSE(Param("Attack")) << "released at once";

    // A second finger: the attack stays down while skill 2 is pressed and released.
    auto press = [](engine::SceneObject* b, bool down) {
        // Input holds one pointer, so the second finger is imitated by calling the button's
        // listener directly. No frame runs between these calls, which means the parameters must
        // change inside the callback itself.
        b->Get<ui::EventListener>()->onPress(*b, down);
    };
    press(attackButton, true);
    press(skillButton[1], true);
    EXPECT_TRUE(Param("Skill2"));
    EXPECT_FALSE(Param("Attack")) << "the skill clears the held attack";
    press(skillButton[1], false);
    EXPECT_FALSE(Param("Skill2"));
    EXPECT_FALSE(Param("Attack")) << "releasing the skill does not bring the attack back";

    // The name and the button come from the same index, so a button wired to the wrong skill fails
    // here.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Skill" + std::to_string(i + 1);
        Press(*skillButton[i], true);
        EXPECT_TRUE(Param(name.c_str())) << name << " reached through its path";
        Press(*skillButton[i], false);
        EXPECT_FALSE(Param(name.c_str()));
    }
}

TEST_F(PlayerControlTest, FootstepsPlayOnlyWhenTheEventSaysSo) {
    LoadLevel();
    control->Invoke("FootStepOne", false);
    control->Invoke("FootStepTwo", false);
    // Counts the plays of the whole mixer, so a wrong clip would be noticed as well.
    EXPECT_EQ(Mixer().Plays().size(), 0u);
    control->Invoke("FootStepOne", true);
    control->Invoke("FootStepTwo", true);
    EXPECT_EQ(Mixer().CountPlays("step1"), 1);
    EXPECT_EQ(Mixer().CountPlays("step2"), 1);
}

TEST_F(PlayerControlTest, CameraKeepsItsOffsetAndLooksAtTheHeroUntilHeIsGone) {
    engine::SceneObject* camera = nullptr;
    LoadLevel([&](engine::Scene& s) {
        camera = &s.CreateObject("Main Camera");
        camera->Add<AttachCamera>();
    });
    hero->SetPosition({3, 0, 4});
    Frames(3);
    // With the hero at (3, 0, 4) the camera belongs at (3, 5, -1), which is an offset of (0, 5,
    // -5).
    EXPECT_NEAR(glm::length(camera->Position() - glm::vec3(3, 5, -1)), 0.f, 1e-5f);
    const glm::vec3 toHero = glm::normalize(hero->Position() - camera->Position());
    // The dot product of two unit vectors is 1 when they point the same way.
    EXPECT_NEAR(glm::dot(camera->Forward(), toHero), 1.f, 1e-5f);

    hero->Remove();
    Frames(1);
    // The object is gone after that frame, so the fixture's pointer is cleared to keep later code
    // from using it.
    hero = nullptr;
    // Taken after the frame of the removal, so what is compared is the camera's rest without a
    // target.
    const glm::vec3 stay = camera->Position();
    Frames(3);
    EXPECT_EQ(camera->Position(), stay);
}

TEST_F(PlayerControlTest, SmoothedLookEasesTowardItsTargetAtFrameTimeTimesSpeed) {
    engine::SceneObject *eye = nullptr, *mark = nullptr;
    LoadLevel([&](engine::Scene& s) {
        mark = &s.CreateObject("Mark");
        mark->localPosition = {4, 0, 8};
        eye = &s.CreateObject("Eye");
        auto& look = eye->Add<LookAtTarget01>();
        look._target = mark;
        // 30 * 1/60 = 0.5, so the looked-at point goes from the origin half way to (4, 0, 8),
        // which is (2, 0, 4).
        look._speed = 30;  // half way each 1/60 s frame
    });
    Frames(1);
    auto* look = eye->Get<LookAtTarget01>();
    EXPECT_NEAR(glm::length(look->_lookAtTarget - glm::vec3(2, 0, 4)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::dot(eye->Forward(), glm::normalize(glm::vec3(2, 0, 4))), 1.f, 1e-5f);
    // 600 * 1/60 would be 10 times the remaining way without the limit.
    look->_speed = 600;  // t is limited to 1: lands on the target, no overshoot
    Frames(1);
    EXPECT_NEAR(glm::length(look->_lookAtTarget - mark->Position()), 0.f, 1e-4f);
}

TEST_F(PlayerControlTest, DragTurnsOnlyWhatThePointerWentDownOn) {
    engine::SceneObject* model = nullptr;
    LoadLevel([&](engine::Scene& s) {
        model = &s.CreateObject("Model");  // a root: its press area sits at the screen centre
        model->Add<ui::EventListener>();
        model->Add<engine::BoxVolume>().size = {200, 200, 1};
        model->Add<MouseDragRotate>();
    });
    auto& input = runtime.GetService<engine::Input>();
    const glm::vec2 centre = ui::AnchorPoint(ui::Anchor::Center);
    input.SetPointer(centre, true);
    Frames(1);
    // The 40 px upward must have no effect; only the sideways part turns the model.
    input.SetPointer(centre + glm::vec2(100, 40), true);  // "Mouse X" 10: 6 degrees
    Frames(1);
    EXPECT_NEAR(Yaw(*model), -6.f, 1e-3f) << "about its own downward axis";
    input.SetPointer(centre + glm::vec2(100, 40), false);
    Frames(1);

    // The press starts off the model and then moves onto its centre. A check of what lies under
    // the pointer now, instead of where the press began, would turn it.
    input.SetPointer({50, 700}, true);  // a drag that started elsewhere
    Frames(1);
    input.SetPointer(centre, true);
    Frames(1);
    EXPECT_NEAR(Yaw(*model), -6.f, 1e-3f);
}

}  // namespace
