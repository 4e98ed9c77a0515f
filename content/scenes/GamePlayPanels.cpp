#include "content/scenes/ControlsScreen.h"
#include "content/scenes/GamePlayParts.h"
#include "content/scenes/HudKit.h"
#include "content/scenes/SettingsScreen.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "game/level/GamePlayController.h"
#include "game/level/GamePlayUIController.h"

namespace content::gameplay {
namespace {

using ui::Anchor;

constexpr const char* kRateLink = "https://ronin-game.example/rate";

// Every panel here is modal: while one is up, only its own controls answer.
engine::SceneObject& Panel(engine::SceneObject& parent, const char* name, const char* title,
                           glm::vec2 centre, glm::vec2 size, int depth) {
    engine::SceneObject& o = UiObject(parent, name);
    auto& panel =
        AddWidget<ui::Panel>(o, {Anchor::Center, centre, size, depth}, {0.08f, 0.08f, 0.1f, 0.92f});
    panel.modal = panel.framed = true;
    AddLabel(o, "Title",
             {Anchor::Center,
              centre + glm::vec2(0.f, size.y * 0.5f - 40.f),
              {size.x - 40.f, 50.f},
              depth + 1},
             title, 38)
        .face = ui::Face::Title;
    o.SetActive(false);
    return o;
}

// The level's dialogs fit the middle of the 1280×720 layout between the HUD's corners: the
// stick and the first skill below, the skill column on the right, the bars and the timer
// above. Every aspect only moves those corners outward.
constexpr glm::vec2 kDialogSize{560.f, 430.f};
constexpr glm::vec2 kDialogCentre{0.f, 10.f};

ui::Label& Message(engine::SceneObject& panel, int depth) {
    return AddLabel(panel, "Message", {Anchor::Center, {0.f, 95.f}, {500.f, 120.f}, depth + 1}, "",
                    26);
}

Place Row(float x, float y, int depth) {
    return {Anchor::Center, {x, y}, {160.f, 60.f}, depth + 1};
}

// A control that only closes its own panel.
void Closes(ui::Button& button, engine::SceneObject& panel) {
    button.onClick.push_back([p = engine::Ref<engine::SceneObject>(&panel)] {
        if (engine::SceneObject* o = p.Get()) o->SetActive(false);
    });
}

}  // namespace

void BuildPanels(Context& c) {
    // Child order is what the level controllers address: 0 win, 1 fail, 2 pause, 3 the
    // objective, 4 the extra level-end panel.
    //
    // Layout: panels that can be up together never cover each other's controls. The win
    // panel can carry the rate panel or the reward panel (which sits over y > -50, see the
    // ad objects), so every level panel keeps its controls in the band below y = -60 and the
    // rate panel stays above it.
    engine::SceneObject& panels = UiObject(UiObject(*c.hud.hudCamera, "Anchor-Center"), "Panels");
    c.hud.allPanels = &panels;
    const glm::vec2 size = kDialogSize;
    const glm::vec2 centre = kDialogCentre;
    constexpr int kDepth = 20;
    constexpr float kLowRow = -160.f;
    constexpr float kHighRow = -92.f;

    engine::SceneObject& win = Panel(panels, "WinPanel", "Level Complete!", centre, size, kDepth);
    c.hud.successText = &Message(win, kDepth);
    WithIcon(AddButton(win, "NextBtn", Row(-180.f, kLowRow, kDepth), "Next"), "icon-next")
        .Bind(c.screen, "OnButtonNextLevel");
    WithIcon(AddButton(win, "RestartBtn", Row(0.f, kLowRow, kDepth), "Restart"), "icon-restart")
        .Bind(c.screen, "OnButtonRestartLevel");
    WithIcon(AddButton(win, "MenuBtn", Row(180.f, kLowRow, kDepth), "Menu"), "icon-home")
        .Bind(c.screen, "OnButtonMainMenu");
    ui::Button& doubleCoin = AddButton(win, "DoubleCoinBtn",
                                       {Anchor::Center, {0.f, kHighRow}, {440.f, 56.f}, kDepth + 1},
                                       "Watch a video: double reward", {0.85f, 0.6f, 0.1f, 1.f});
    doubleCoin.Bind(c.level, "RewardBtnPRessed");
    doubleCoin.Object().SetActive(false);  // a win shows it when a video is ready
    c.hud.doubleCoinButton = &doubleCoin.Object();

    engine::SceneObject& fail = Panel(panels, "FailPanel", "Level Failed", centre, size, kDepth);
    c.hud.failText = &Message(fail, kDepth);
    WithIcon(AddButton(fail, "RestartBtn", Row(-120.f, kLowRow, kDepth), "Retry"), "icon-restart")
        .Bind(c.screen, "OnButtonRestartLevel");
    WithIcon(AddButton(fail, "MenuBtn", Row(120.f, kLowRow, kDepth), "Menu"), "icon-home")
        .Bind(c.screen, "OnButtonMainMenu");

    engine::SceneObject& pause = Panel(panels, "PausePanel", "Paused", centre, size, kDepth);
    ui::Button& resume =
        WithIcon(AddButton(pause, "ResumeBtn", Row(0.f, kHighRow, kDepth), "Resume"), "icon-play");
    resume.Bind(c.screen, "OnButtonResumeLevel");
    bindings::AddShortcut(resume.Object(), bindings::kPause);
    AddKeys(resume.Object(), {"escape"});
    WithIcon(AddButton(pause, "RestartBtn", Row(-180.f, kLowRow, kDepth), "Restart"),
             "icon-restart")
        .Bind(c.screen, "OnButtonRestartLevel");
    WithIcon(AddButton(pause, "MenuBtn", Row(180.f, kLowRow, kDepth), "Menu"), "icon-home")
        .Bind(c.screen, "OnButtonMainMenu");
    AddControlsScreen(
        pause, kDepth + 20,
        WithIcon(AddButton(pause, "ControlsBtn", Row(0.f, kLowRow, kDepth), "Controls"),
                 "icon-pad"));
    // Beside Resume, which stays first for the focus, with Controls below it.
    AddSettingsScreen(
        pause, kDepth + 20,
        WithIcon(AddButton(pause, "SettingsBtn", Row(180.f, kHighRow, kDepth), "Settings"),
                 "icon-gear"));

    // Shown when the level starts, and until its start control is pressed nothing else takes
    // input: that press closes it and starts the countdown, so no level is played unclocked.
    engine::SceneObject& objective =
        Panel(panels, "ObjectivePanel", "Objective", centre, size, kDepth);
    c.hud.objectivePanel = &objective;
    c.hud.objectiveText = &Message(objective, kDepth);
    ui::Button& start = AddButton(objective, "StartBtn", Row(0.f, kLowRow, kDepth), "Start");
    Closes(start, objective);
    start.Bind(c.screen, "IsTime", true);
    start.Object().Add<ui::KeyShortcut>().key = "return";

    // Over the win panel on some levels: ask for a rating, above the win panel's controls.
    const glm::vec2 rateCentre{0.f, 90.f};
    engine::SceneObject& rate = Panel(panels, "RatePanel", "Enjoying Ronin?", rateCentre,
                                      {kDialogSize.x, 280.f}, kDepth + 10);
    // Opaque: the win panel's message lies under it and would read through its own.
    rate.Get<ui::Panel>()->color.a = 1.f;
    AddLabel(rate, "Message", {Anchor::Center, {0.f, 110.f}, {500.f, 60.f}, kDepth + 11},
             "A rating helps us make more levels.", 24);
    AddButton(rate, "RateBtn", Row(-110.f, 10.f, kDepth + 10), "Rate")
        .Bind(c.screen, "RateUs", std::string(kRateLink));
    ui::Button& later = AddButton(rate, "CloseBtn", Row(110.f, 10.f, kDepth + 10), "Later");
    Closes(later, rate);
    AddKeys(later.Object(), {"escape"});
}

}  // namespace content::gameplay
