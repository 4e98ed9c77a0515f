/*
 * Builds the privacy question and the opening screen it first appears on. BuildConsent makes the
 * run-long objects, the UI root and the manager, then has AddConsentControls add the terms panel
 * and the button that reopens it. The panel, that button and the progress line are all left
 * inactive, and the manager and its progress component get pointers to them. Answers reach the
 * manager through handlers bound by name.
 */
#include "content/scenes/FrontEnd.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/PersistentObjects.h"
#include "engine/ui/Panel.h"
#include "game/frontend/ConsentProgress.h"
#include "game/frontend/UserConsentManager.h"

namespace content {

using gameplay::AddButton;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using gameplay::WithIcon;
using ui::Anchor;

namespace {
constexpr const char* kTerms =
    "Ronin shows advertisements to stay free.\n\n"
    "Do you agree that our advertising partners use data\n"
    "about this device to show you ads that suit you?\n\n"
    "You can change your answer at any time\n"
    "with the Privacy button of the main menu.";
}  // namespace

void AddConsentControls(engine::SceneObject& uiRoot, engine::SceneObject& buttonParent,
                        UserConsentManager& manager, Terms kind) {
    // Below the title, over the whole column of the main menu's buttons when it opens there.
    engine::SceneObject& terms = UiObject(uiRoot, "TermsPanel");
    // Offsets inside count from the screen's centre, not the panel's. The panel spans y 170 down
    // to -270, so the lowest button, at -220 and 44 high, ends at -242, still within the frame.
    auto& panel = AddWidget<ui::Panel>(terms, {Anchor::Center, {0.f, -50.f}, {820.f, 440.f}, 40},
                                       {0.16f, 0.17f, 0.22f, 1.f});
    panel.modal = panel.framed = true;
    AddLabel(terms, "Title", {Anchor::Center, {0.f, 135.f}, {760.f, 50.f}, 41}, "Your privacy", 34)
        .face = ui::Face::Title;
    AddLabel(terms, "Text", {Anchor::Center, {0.f, 0.f}, {740.f, 200.f}, 41}, kTerms, 22);
    // The handler is given as a string, so renaming the manager's method means changing it here
    // too.
    AddButton(terms, "Agree", {Anchor::Center, {-170.f, -145.f}, {280.f, 70.f}, 42}, "I agree",
              {0.2f, 0.55f, 0.25f, 1.f})
        .Bind(&manager, "OnClickYes");
    AddButton(terms, "Disagree", {Anchor::Center, {170.f, -145.f}, {280.f, 70.f}, 42}, "No, thanks",
              {0.45f, 0.2f, 0.2f, 1.f})
        .Bind(&manager, "OnClickNo");
    AddButton(terms, "PrivacyPolicy", {Anchor::Center, {0.f, -220.f}, {300.f, 44.f}, 42},
              "Privacy policy", {0.15f, 0.15f, 0.2f, 1.f})
        .Bind(&manager, "OpenLink", std::string(kPrivacyPolicyUrl));
    // Only a reopened panel gets Close and its escape key; on the first start the sole ways
    // forward are the two answers.
    if (kind == Terms::Reopened) {
        ui::Button& close = WithIcon(
            AddButton(terms, "Close", {Anchor::Center, {340.f, 135.f}, {110.f, 44.f}, 42}, "Close"),
            "icon-close");
        // The handler keeps a Ref and tests it, so a click after the panel is gone does nothing.
        close.onClick.push_back([termsRef = engine::Ref<engine::SceneObject>(&terms)] {
            if (termsRef) termsRef->SetActive(false);
        });
        gameplay::AddKeys(close.Object(), {"escape"});
    }
    terms.SetActive(false);

    auto& privacy =
        WithIcon(AddButton(buttonParent, "PrivacyButton",
                           {Anchor::BottomLeft, {110.f, 40.f}, {180.f, 50.f}, 20}, "Privacy"),
                 "icon-shield");
    privacy.onClick.push_back([termsRef = engine::Ref<engine::SceneObject>(&terms)] {
        if (termsRef) termsRef->SetActive(true);
    });
    privacy.Object().SetActive(false);

    // Set for both kinds of terms, as the manager has no other link here to the panel or the
    // button.
    manager.TermsPanel = &terms;
    manager.PrivacyButton = &privacy.Object();
}

void BuildConsent(engine::Scene& scene) {
    BuildPersistentAdObjects(scene);
    engine::SceneObject& ui = scene.CreateObject("UI Root");
    ui.layer = layers::kUi;
    auto& manager = scene.CreateObject("ConsentManager").Add<UserConsentManager>();

    engine::SceneObject& background = UiObject(ui, "Background");
    AddWidget<ui::Panel>(background, {Anchor::Center, {0.f, 0.f}, {1280.f, 720.f}, 0},
                         {0.06f, 0.05f, 0.07f, 1.f})
        .fillsScreen = true;
    AddLabel(background, "Title", {Anchor::Top, {0.f, -60.f}, {800.f, 100.f}, 1}, "RONIN", 80,
             {0.9f, 0.2f, 0.15f, 1.f})
        .face = ui::Face::Title;
    AddLabel(background, "Subtitle", {Anchor::Bottom, {0.f, 40.f}, {800.f, 50.f}, 1},
             "the way of the sword", 28, {0.8f, 0.8f, 0.8f, 1.f})
        .face = ui::Face::Title;
    manager.Background = &background;
    // The privacy button goes under the UI root rather than the background, so hiding the
    // background leaves it alone.
    AddConsentControls(ui, ui, manager, Terms::MustBeAnswered);

    // Where the terms stood: the seconds before the menu, filling.
    engine::SceneObject& line = UiObject(ui, "Progress");
    AddLabel(line, "Text", {Anchor::Center, {0.f, 40.f}, {600.f, 40.f}, 2}, "Getting ready", 28,
             {0.8f, 0.8f, 0.8f, 1.f});
    AddWidget<ui::Sprite>(UiObject(line, "Track"), {Anchor::Center, {0.f, -10.f}, {600.f, 16.f}, 2},
                          {0.2f, 0.2f, 0.24f, 1.f})
        .spriteName = "loading_track";
    // Same place and size as the track but one depth higher (3 over 2), so the bar covers the
    // track as it fills.
    auto& bar = AddWidget<ui::Sprite>(UiObject(line, "Bar"),
                                      {Anchor::Center, {0.f, -10.f}, {600.f, 16.f}, 3},
                                      {0.9f, 0.65f, 0.15f, 1.f});
    bar.spriteName = "loading_bar";
    line.SetActive(false);
    // Sits on the manager's own object and needs all three pointers, hence its place after the
    // line and bar are built.
    auto& progress = manager.Object().Add<ConsentProgress>();
    progress.manager = &manager;
    progress.line = &line;
    progress.bar = &bar;
}

}  // namespace content
