/*
 * Drives one on-screen joystick through simulated pointer, key and stick input and checks what its
 * subscribers hear. The fixture loads a scene with the stick and a button, and a listener on the
 * runtime's UI system records each move and counts the ends. Tests set input, run frames, then
 * compare that record with the stick's own axis. Since a held stick notifies once per frame, the
 * number of frames run decides the expected number of moves.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "UiFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/CountedAllocations.h"

namespace {

// Listens to a runtime's joystick notifications the way the hero's controller does.
struct Listener {
    explicit Listener(ui::UiSystem& s) : system(s) {}
    ui::UiSystem& system;
    std::vector<glm::vec2> moves;
    int ends = 0;
    // Declared after moves and ends, so what the handlers write to through this exists before they
    // are subscribed.
    engine::SubscriptionId move =
        system.JoystickMove().Add([this](glm::vec2 a) { moves.push_back(a); });
    engine::SubscriptionId end = system.JoystickMoveEnd().Add([this] { ++ends; });
    // May run twice, by hand and again from the destructor, so Remove can be given ids that are
    // already gone.
    void Unsubscribe() {
        system.JoystickMove().Remove(move);
        system.JoystickMoveEnd().Remove(end);
    }
    ~Listener() { Unsubscribe(); }
};

class JoystickTest : public UiFixture {
  protected:
    static constexpr glm::vec2 kCentre{200, 200};
    ui::Joystick* stick = nullptr;
    // Subscribed before SetUp loads the scene, and destroyed before the base fixture, so the UI
    // system it unsubscribes from still exists.
    Listener heard{System()};

    void SetUp() override {
        Load([&](engine::Scene& s) {
            engine::SceneObject& root = s.CreateObject("UI Root");
            // The zero box means AddWidget adds no volume; the radius set below decides what grabs
            // the stick.
            stick = &AddWidget<ui::Joystick>(root, "Joystick", kCentre, {0, 0}, nullptr);
            stick->radius = 100;
            // A button elsewhere that must not steal or feed the stick.
            AddWidget(root, "Attack", {1100, 150}, {120, 120}, &events);
        });
    }
};

TEST_F(JoystickTest, HeldStickRaisesMoveEveryFrameAndOneMoveEndOnRelease) {
    // 50 pixels over a radius of 100 gives 0.5, once for each of the 3 frames.
    Pointer(kCentre + glm::vec2(50, 0), true, 3);
    ASSERT_EQ(heard.moves.size(), 3u);
    for (glm::vec2 a : heard.moves) EXPECT_EQ(a, glm::vec2(0.5f, 0.f));

    Pointer(kCentre + glm::vec2(0, -300), true);  // dragged far below: clamped to length 1
    EXPECT_EQ(heard.moves.back(), glm::vec2(0.f, -1.f));
    Pointer(kCentre + glm::vec2(300, 300), true);
    EXPECT_NEAR(glm::length(stick->Axis()), 1.f, 1e-6f);
    EXPECT_GT(stick->Axis().x, 0.f);
    EXPECT_GT(stick->Axis().y, 0.f);
    EXPECT_EQ(heard.ends, 0);

    // Taken before letting go, to show that the five released frames add no move, not even a zero
    // one.
    const size_t moves = heard.moves.size();
    Pointer(kCentre + glm::vec2(300, 300), false, 5);
    EXPECT_EQ(heard.ends, 1);
    EXPECT_EQ(heard.moves.size(), moves);
    EXPECT_EQ(stick->Axis(), glm::vec2(0.f));
}

TEST_F(JoystickTest, OnlyPressesWithinItsRadiusGrabIt) {
    // One pixel beyond the radius of 100, so the press misses.
    Pointer(kCentre + glm::vec2(0, 101), true, 2);
    Pointer(kCentre, true, 2);  // sliding onto it does not grab it
    Pointer(kCentre, false);
    Tap({1100, 150});
    EXPECT_TRUE(heard.moves.empty());
    EXPECT_EQ(heard.ends, 0);
    EXPECT_EQ(events.size(), 3u) << "the button still works beside it";
}

TEST_F(JoystickTest, KeysAndGamepadStickFeedItToo) {
    UiFixture::Input().SetKey("right", true);
    UiFixture::Input().SetKey("up", true);
    Frames(2);
    ASSERT_EQ(heard.moves.size(), 2u);
    EXPECT_NEAR(heard.moves[0].x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(heard.moves[0].y, 0.70710678f, 1e-5f);
    UiFixture::Input().SetKey("right", false);
    UiFixture::Input().SetKey("up", false);
    Frames(3);
    EXPECT_EQ(heard.ends, 1);

    stick->FeedAxis({0.f, -2.f});
    Frames(1);
    EXPECT_EQ(heard.moves.back(), glm::vec2(0.f, -1.f));
    UiFixture::Input().SetStick({-0.5f, 0.f});  // the front end's shared stick
    // The fed axis goes back to zero, leaving the shared stick as the only source.
    stick->FeedAxis({0.f, 0.f});
    Frames(1);
    EXPECT_EQ(heard.moves.back(), glm::vec2(-0.5f, 0.f));
    UiFixture::Input().SetStick({0.f, 0.f});
    Frames(2);
    // One end from the keys and one from here: passing from the fed axis to the shared stick
    // raised none.
    EXPECT_EQ(heard.ends, 2);
}

TEST_F(JoystickTest, SwitchingItOffMidMoveEndsTheMoveAndUnsubscribedHandlersHearNothing) {
    Listener gone{System()};
    gone.Unsubscribe();

    Pointer(kCentre + glm::vec2(0, 40), true);
    stick->Object().SetActive(false);  // the pause menu's "joystick off"
    // Checked before another frame runs, so switching off must raise the end at once.
    EXPECT_EQ(heard.ends, 1);
    Frames(3);
    EXPECT_EQ(heard.moves.size(), 1u);
    EXPECT_EQ(heard.ends, 1);
    EXPECT_TRUE(gone.moves.empty());
    EXPECT_EQ(gone.ends, 0);
}

TEST_F(JoystickTest, AFrontCurtainWithAnEnabledVolumeBlocksIt) {
    engine::SceneObject& curtain = runtime.Find("UI Root")->AddChild("Curtain");
    curtain.Add<ui::Widget>().depth = 10;
    auto& box = curtain.Add<engine::BoxVolume>();
    box.size = {1280, 720, 1};
    Pointer(kCentre, true);
    Pointer(kCentre + glm::vec2(50, 0), true);
    Pointer(kCentre, false);
    EXPECT_TRUE(heard.moves.empty());

    box.SetEnabled(false);  // faded out: touches pass through again
    // The pointer was released above, so this is a fresh press, which a grab needs.
    Pointer(kCentre + glm::vec2(50, 0), true);
    EXPECT_EQ(heard.moves.size(), 1u);
}

// It runs every frame the stick is held: nothing on its way to the subscribers allocates.
TEST_F(JoystickTest, AHeldStickRaisesItsMovesWithoutAllocating) {
    Pointer(kCentre + glm::vec2(50, 0), true, 2);
    ASSERT_EQ(heard.moves.size(), 2u);
    // Room for the 2 moves so far and the 5 to come, so the listener's own push_back does not
    // allocate and spoil the count.
    heard.moves.reserve(16);
    const CountedAllocations counted;
    for (int i = 0; i < 5; ++i) stick->OnFrame();
    EXPECT_EQ(counted.Count(), 0u);
    EXPECT_EQ(heard.moves.size(), 7u);
}

TEST_F(JoystickTest, AnotherRuntimeHearsNoneOfItsMoves) {
    engine::Runtime other;
    // Declared after its runtime, so it unsubscribes before that runtime is destroyed.
    Listener elsewhere{other.GetService<ui::UiSystem>()};
    Pointer(kCentre + glm::vec2(50, 0), true, 2);
    Pointer(kCentre, false);
    EXPECT_EQ(heard.moves.size(), 2u);
    EXPECT_TRUE(elsewhere.moves.empty());
    EXPECT_EQ(elsewhere.ends, 0);
}

}  // namespace
