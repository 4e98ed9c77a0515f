#include "content/scenes/GamePlayParts.h"
#include "content/scenes/HudKit.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "game/level/GamePlayController.h"
#include "game/level/GamePlayUIController.h"

namespace content::gameplay {
namespace {

using ui::Anchor;

constexpr const char* kRateLink = "https://ronin-game.example/rate";

engine::SceneObject& Panel(engine::SceneObject& parent, const char* name, const char* title,
                           glm::vec2 size, int depth) {
    engine::SceneObject& o = UiObject(parent, name);
    AddWidget<ui::Panel>(o, {Anchor::Center, {0.f, 0.f}, size, depth}, {0.08f, 0.08f, 0.1f, 0.92f});
    AddLabel(o, "Title",
             {Anchor::Center, {0.f, size.y * 0.5f - 50.f}, {size.x - 40.f, 50.f}, depth + 1}, title,
             40);
    o.SetActive(false);
    return o;
}

ui::Label& Message(engine::SceneObject& panel, int depth) {
    return AddLabel(panel, "Message", {Anchor::Center, {0.f, 60.f}, {600.f, 120.f}, depth + 1}, "",
                    26);
}

Place Row(float x, float y, int depth) {
    return {Anchor::Center, {x, y}, {200.f, 70.f}, depth + 1};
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
    engine::SceneObject& panels = UiObject(UiObject(*c.hud.hudCamera, "Anchor-Center"), "Panels");
    c.hud.allPanels = &panels;
    const glm::vec2 size{720.f, 460.f};
    constexpr int kDepth = 20;

    engine::SceneObject& win = Panel(panels, "WinPanel", "Level Complete!", size, kDepth);
    c.hud.successText = &Message(win, kDepth);
    AddButton(win, "NextBtn", Row(-230.f, -120.f, kDepth), "Next")
        .Bind(c.screen, "OnButtonNextLevel");
    AddButton(win, "RestartBtn", Row(0.f, -120.f, kDepth), "Restart")
        .Bind(c.screen, "OnButtonRestartLevel");
    AddButton(win, "MenuBtn", Row(230.f, -120.f, kDepth), "Menu")
        .Bind(c.screen, "OnButtonMainMenu");
    ui::Button& doubleCoin =
        AddButton(win, "DoubleCoinBtn", {Anchor::Center, {0.f, -35.f}, {420.f, 64.f}, kDepth + 1},
                  "Watch a video: double reward", {0.85f, 0.6f, 0.1f, 1.f});
    doubleCoin.Bind(c.level, "RewardBtnPRessed");
    doubleCoin.Object().SetActive(false);  // a win shows it when a video is ready
    c.hud.doubleCoinButton = &doubleCoin.Object();

    engine::SceneObject& fail = Panel(panels, "FailPanel", "Level Failed", size, kDepth);
    c.hud.failText = &Message(fail, kDepth);
    AddButton(fail, "RestartBtn", Row(-120.f, -120.f, kDepth), "Retry")
        .Bind(c.screen, "OnButtonRestartLevel");
    AddButton(fail, "MenuBtn", Row(120.f, -120.f, kDepth), "Menu")
        .Bind(c.screen, "OnButtonMainMenu");

    engine::SceneObject& pause = Panel(panels, "PausePanel", "Paused", size, kDepth);
    AddButton(pause, "ResumeBtn", Row(0.f, 40.f, kDepth), "Resume")
        .Bind(c.screen, "OnButtonResumeLevel");
    AddButton(pause, "RestartBtn", Row(-120.f, -80.f, kDepth), "Restart")
        .Bind(c.screen, "OnButtonRestartLevel");
    AddButton(pause, "MenuBtn", Row(120.f, -80.f, kDepth), "Menu")
        .Bind(c.screen, "OnButtonMainMenu");

    // Shown when the level starts; its start control closes it and starts the countdown.
    engine::SceneObject& objective = Panel(panels, "ObjectivePanel", "Objective", size, kDepth);
    c.hud.objectivePanel = &objective;
    c.hud.objectiveText = &Message(objective, kDepth);
    ui::Button& start = AddButton(objective, "StartBtn", Row(0.f, -120.f, kDepth), "Start");
    Closes(start, objective);
    start.Bind(c.screen, "IsTime", true);
    start.Object().Add<ui::KeyShortcut>().key = "return";

    // Over the win panel on some levels: ask for a rating.
    engine::SceneObject& rate =
        Panel(panels, "RatePanel", "Enjoying Ronin?", {560.f, 340.f}, kDepth + 10);
    AddLabel(rate, "Message", {Anchor::Center, {0.f, 20.f}, {500.f, 80.f}, kDepth + 11},
             "A rating helps us make more levels.", 24);
    AddButton(rate, "RateBtn", Row(-120.f, -90.f, kDepth + 10), "Rate")
        .Bind(c.screen, "RateUs", std::string(kRateLink));
    Closes(AddButton(rate, "CloseBtn", Row(120.f, -90.f, kDepth + 10), "Later"), rate);
}

}  // namespace content::gameplay
