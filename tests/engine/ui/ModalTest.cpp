#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "tests/engine/ui/UiFixture.h"

using engine::SceneObject;
using Events = std::vector<std::string>;

namespace {

// A HUD (a button with a key, a joystick) under two modal panels that can be stacked: a
// small "Dialog" at depth 20 and a smaller "Offer" over it at depth 30, each with one button.
// "Dialog/Ok" sits where "Offer" covers it; "Dialog/Back" where nothing does.
class Modal : public UiFixture {
  protected:
    SceneObject* hudButton = nullptr;
    SceneObject* dialog = nullptr;
    SceneObject* offer = nullptr;
    ui::Joystick* stick = nullptr;
    int moveEnds = 0;
    engine::SubscriptionId endId = System().JoystickMoveEnd().Add([this] { ++moveEnds; });

    ~Modal() override { System().JoystickMoveEnd().Remove(endId); }

    SceneObject& AddPanel(SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                          int depth, bool modal) {
        SceneObject& o = parent.AddChild(name);
        auto& panel = o.Add<ui::Panel>();
        panel.offset = at - ui::AnchorPoint(ui::Anchor::Center);
        panel.size = size;
        panel.depth = depth;
        panel.modal = modal;
        o.SetActive(false);
        return o;
    }

    void SetUp() override {
        Load([&](engine::Scene& s) {
            SceneObject& root = s.CreateObject("UI Root");
            hudButton = &AddWidget(root, "Pause", {640, 360}, {80, 80}, &events).Object();
            hudButton->Add<ui::KeyShortcut>().key = "p";
            stick = &AddWidget<ui::Joystick>(root, "Joystick", {150, 150}, {0, 0}, nullptr);
            stick->radius = 100;
            dialog = &AddPanel(root, "Dialog", {640, 360}, {600, 400}, 20, true);
            AddWidget(*dialog, "Ok", {640, 300}, {100, 60}, &events, 21)
                .Object()
                .Add<ui::KeyShortcut>()
                .key = "return";
            AddWidget(*dialog, "Back", {640, 500}, {100, 60}, &events, 21);
            offer = &AddPanel(root, "Offer", {640, 300}, {300, 200}, 30, true);
            AddWidget(*offer, "Watch", {640, 240}, {100, 60}, &events, 31);
        });
    }
    void Key(const char* name, bool down) {
        Input().SetKey(name, down);
        Frames(1);
    }
};

TEST_F(Modal, OnlyTheTopmostModalPanelTakesPresses) {
    dialog->SetActive(true);
    Tap({640, 360});  // the HUD button, right under the dialog's empty middle
    Tap({150, 150});  // far outside the dialog: the HUD is still shut out
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(System().TopModal(), dialog);

    Tap({640, 300});
    Tap({640, 500});
    EXPECT_EQ(events, (Events{"Ok press", "Ok release", "Ok click", "Back press", "Back release",
                              "Back click"}));

    events.clear();
    offer->SetActive(true);  // stacked over the dialog
    Tap({640, 500});         // the dialog's uncovered button: not the top modal's
    Tap({640, 300});         // the covered one: the offer's rect takes it
    Tap({640, 240});
    EXPECT_EQ(events, (Events{"Watch press", "Watch release", "Watch click"}));

    events.clear();
    offer->SetActive(false);
    dialog->SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(events, (Events{"Pause press", "Pause release", "Pause click"}));
}

TEST_F(Modal, APanelIsOpaqueToPressesEvenWhenNotModal) {
    offer->Get<ui::Panel>()->modal = false;
    offer->SetActive(true);
    Tap({640, 360});  // the HUD button under the offer's rect
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(System().TopModal(), nullptr);
    offer->Get<ui::Panel>()->depth = -1;  // behind the button now
    Tap({640, 360});
    EXPECT_EQ(events, (Events{"Pause press", "Pause release", "Pause click"}));
}

TEST_F(Modal, KeyShortcutsFollowTheModalRule) {
    dialog->SetActive(true);
    Key("p", true);
    Key("p", false);
    Key("return", true);
    Key("return", false);
    EXPECT_EQ(events, (Events{"Ok press", "Ok release", "Ok click"}));

    events.clear();
    offer->SetActive(true);  // covers Ok: its key is held back as a finger would be
    Key("return", true);
    Key("return", false);
    EXPECT_TRUE(events.empty());
}

TEST_F(Modal, WhatIsHeldOutsideLetsGoWhenAModalComesUp) {
    Key("p", true);
    dialog->SetActive(true);
    Key("p", false);
    EXPECT_EQ(events, (Events{"Pause press", "Pause release"})) << "released, never clicked";

    events.clear();
    dialog->SetActive(false);
    Pointer({640, 360}, true);
    dialog->SetActive(true);
    EXPECT_EQ(System().PressedObject(), nullptr);
    Pointer({640, 360}, false);
    EXPECT_EQ(events, (Events{"Pause press", "Pause release"}));
}

TEST_F(Modal, TheJoystickLetsGoUnderAModalPanel) {
    Input().SetStick({1.f, 0.f});
    Frames(2);
    EXPECT_EQ(stick->Axis(), glm::vec2(1.f, 0.f));
    dialog->SetActive(true);
    Frames(2);
    EXPECT_EQ(stick->Axis(), glm::vec2(0.f));
    EXPECT_EQ(moveEnds, 1);

    Pointer({150, 150}, true);
    Pointer({200, 150}, true);
    EXPECT_EQ(stick->Axis(), glm::vec2(0.f)) << "a finger cannot grab it either";
    Pointer({200, 150}, false);

    dialog->SetActive(false);
    Frames(1);
    EXPECT_EQ(stick->Axis(), glm::vec2(1.f, 0.f)) << "the stick still pushed takes over again";
}

}  // namespace
