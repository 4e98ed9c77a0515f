/*
 * Checks how pointer input finds a widget and what that widget then hears. Each test loads a small
 * scene, feeds pointer states through the fixture and compares the strings the widgets appended to
 * the shared events list, so order and absence are tested together. Pressing picks the target; the
 * later release goes to that same object, and a click follows only if the pointer is still over
 * it. Buttons and sliders are checked by their handlers and values instead.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

using engine::SceneObject;
using Events = std::vector<std::string>;

namespace {

class Dispatch : public UiFixture {};

TEST_F(Dispatch, PressGoesToTheFrontMostWidgetWithAnEnabledVolume) {
    SceneObject *low = nullptr, *high = nullptr, *later = nullptr;
    Load([&](engine::Scene& s) {
        SceneObject& root = s.CreateObject("UI Root");
        // These three share one rectangle, 150 to 250 on both axes, so only depth and scene order
        // can decide between them. High is created first, so it can win only by its depth of 5.
        high = &AddWidget(root, "High", {200, 200}, {100, 100}, &events, 5).Object();
        low = &AddWidget(root, "Low", {200, 200}, {100, 100}, &events).Object();
        later = &AddWidget(root, "Later", {200, 200}, {100, 100}, &events).Object();
        // It has the greatest depth here but zero size, and the checks at (600, 600) expect no
        // hit: depth alone does not make a widget pressable.
        AddWidget(root, "NoVolume", {600, 600}, {0, 0}, &events, 9);
    });
    Tap({210, 190});
    EXPECT_EQ(events, (Events{"High press", "High release", "High click"}));

    events.clear();
    high->Get<engine::BoxVolume>()->SetEnabled(false);  // how the game blocks a button
    Tap({210, 190});
    EXPECT_EQ(events, (Events{"Later press", "Later release", "Later click"}))
        << "equal depth: later in scene order is in front";

    events.clear();
    later->SetActive(false);
    Tap({210, 190});
    EXPECT_EQ(events, (Events{"Low press", "Low release", "Low click"}));

    events.clear();
    Tap({600, 600});
    Tap({251, 200});  // just outside the box
    EXPECT_TRUE(events.empty()) << "no volume, nothing under the pointer";
    EXPECT_EQ(System().HitTest({600, 600}), nullptr);
}

TEST_F(Dispatch, SphereVolumeCountsInUiPixelsAroundTheWidget) {
    Load([&](engine::Scene& s) {
        SceneObject& root = s.CreateObject("UI Root");
        auto& w = AddWidget(root, "Round", {300, 300}, {0, 0}, &events);
        auto& sphere = w.Object().Add<engine::SphereVolume>();
        sphere.radius = 40;
        sphere.center = {10, 0, 0};
    });
    // The volume's centre is at x = 300 + 10 = 310, so it spans 270 to 350. 349 is inside and 265
    // outside, although 265 is within 40 of the widget's own position; ignoring the offset would
    // fail both checks.
    EXPECT_NE(System().HitTest({349, 300}), nullptr);
    EXPECT_EQ(System().HitTest({265, 300}), nullptr);
    ASSERT_TRUE(ui::UiSystem::HitPoint(*runtime.Find("UI Root/Round")));
    EXPECT_EQ(*ui::UiSystem::HitPoint(*runtime.Find("UI Root/Round")), glm::vec2(310, 300));
}

TEST_F(Dispatch, ReleaseAlwaysPairsWithThePressButClicksOnlyOverTheSameObject) {
    Load([&](engine::Scene& s) {
        SceneObject& root = s.CreateObject("UI Root");
        AddWidget(root, "A", {200, 200}, {100, 100}, &events);
        AddWidget(root, "B", {500, 200}, {100, 100}, &events);
    });
    Pointer({200, 200}, true);
    EXPECT_EQ(System().PressedObject()->name, "A");
    Pointer({500, 200}, true, 3);  // dragged onto B
    Pointer({500, 200}, false);
    EXPECT_EQ(events, (Events{"A press", "A release"})) << "B hears nothing, A gets no click";
    EXPECT_EQ(System().PressedObject(), nullptr);

    events.clear();
    Pointer({600, 600}, true);  // down on nothing, up on A
    Pointer({200, 200}, false);
    EXPECT_TRUE(events.empty());

    events.clear();
    UiFixture::Input().SetPointer({500, 200}, true);  // a tap fed between two frames
    UiFixture::Input().SetPointer({500, 200}, false);
    // One frame has to deliver both changes. If only the latest pointer state counted, the press
    // would be lost and events would stay empty.
    Frames(1);
    EXPECT_EQ(events, (Events{"B press", "B release", "B click"}));
}

TEST_F(Dispatch, ReleaseReachesAnObjectHiddenWhileHeld) {
    SceneObject* a = nullptr;
    Load([&](engine::Scene& s) {
        a = &AddWidget(s.CreateObject("UI Root"), "A", {200, 200}, {100, 100}, &events).Object();
    });
    Pointer({200, 200}, true);
    a->SetActive(false);
    Pointer({200, 200}, false);
    // The pointer is still at the same place, yet no click follows, because the object was hidden
    // by then.
    EXPECT_EQ(events, (Events{"A press", "A release"}));
}

// Receives bound button clicks. Its ClassInfo maps operation names to methods, which is how Bind
// can refer to Open and Say by string.
class Target : public engine::Component {
  public:
    int opened = 0;
    std::string last;
    void Open() { ++opened; }
    void Say(std::string s) { last = std::move(s); }
    // The static local is built once, on the first call, and shared by all instances.
    static const engine::ClassInfo& Class() {
        static const engine::ClassInfo info =
            engine::ClassInfo("Target").Op("Open", &Target::Open).Op("Say", &Target::Say);
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }
};

TEST_F(Dispatch, ButtonClickRunsHandlersAndBindingsOnlyWhileInteractable) {
    ui::Button* button = nullptr;
    Target* target = nullptr;
    int handled = 0;
    Load([&](engine::Scene& s) {
        SceneObject& root = s.CreateObject("UI Root");
        button = &AddWidget<ui::Button>(root, "Door", {200, 200}, {100, 100}, nullptr);
        target = &s.CreateObject("Logic").Add<Target>();
        button->onClick.push_back([&] { ++handled; });
        button->Bind(target, "Open");
        button->Bind(target, "Say", std::string("hi"));
        // No operation of this name is registered in Target. That must end in a logged error, with
        // Open and Say still run by the same tap.
        button->Bind(target, "Fly");
    });
    Tap({200, 200});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(target->opened, 1);
    EXPECT_EQ(target->last, "hi");
    EXPECT_TRUE(log.Contains("error: Target has no operation Fly"));

    button->interactable = false;
    Tap({200, 200});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(target->opened, 1);
}

TEST_F(Dispatch, DraggingASliderSetsItsValueAlongItsWidth) {
    ui::Slider* slider = nullptr;
    std::vector<float> heard;
    Load([&](engine::Scene& s) {
        slider = &AddWidget<ui::Slider>(s.CreateObject("UI Root"), "Sound", {640, 100}, {200, 40},
                                        nullptr);
        slider->onChange.push_back([&](float v) { heard.push_back(v); });
    });
    // The slider is 200 wide around x = 640, so it runs from 540 to 740, and (590 - 540) / 200 =
    // 0.25.
    Pointer({590, 100}, true);  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // (700 - 540) / 200 = 0.8. At y = 130 the pointer is already below or above the 40 high box,
    // which ends 20 from its centre, but the held slider keeps following x.
    Pointer({700, 130}, true);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_TRUE(System().IsDragging());
    Pointer({1000, 130}, true);  // off the end: still held, clamped
    EXPECT_FLOAT_EQ(slider->Value(), 1.f);
    Pointer({1000, 130}, true);  // no movement, no change, no notification
    // False although the pointer is still down: dragging here means it moved in the latest frame.
    EXPECT_FALSE(System().IsDragging());
    Pointer({1000, 130}, false);
    // Five pointer calls, three notifications: the repeated position and the release add none.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.8f, 1.f}));
}

}  // namespace
