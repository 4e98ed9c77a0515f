#include "content/scenes/ControlsScreen.h"

#include "content/scenes/HudKit.h"
#include "engine/ui/Panel.h"

namespace content {

namespace {

using gameplay::AddButton;
using gameplay::AddKeys;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using ui::Anchor;

// Keys by their place on the keyboard: on any layout they are where a US keyboard has them.
// One binding a line: wrapped text keeps no runs of spaces to set two apart.
constexpr const char* kBindings =
    "Move: W A S D, arrows, numpad 8 4 6 2, left stick, or the on-screen stick\n"
    "Attack: Space, numpad 0, pad A\n"
    "Skills: 1 2 3, numpad / * -, pad X Y B\n"
    "Pause and resume: P or pad Start; Esc pauses too; leaving the window pauses\n"
    "Menus: arrows, Tab or the stick move, Enter or pad A press, Esc or pad B go back\n"
    "Mouse and touch: press the buttons; several fingers work at once\n"
    "Full screen: F11 or Alt+Enter\n"
    "Frame rate: F3";

}  // namespace

engine::SceneObject& AddControlsScreen(engine::SceneObject& parent, int depth, ui::Button& opener) {
    engine::SceneObject& screen = UiObject(parent, "ControlsPanel");
    AddWidget<ui::Panel>(screen, {Anchor::Center, {0.f, 0.f}, {1040.f, 520.f}, depth},
                         {0.08f, 0.08f, 0.1f, 0.97f})
        .modal = true;
    AddLabel(screen, "Title", {Anchor::Center, {0.f, 200.f}, {900.f, 50.f}, depth + 1}, "Controls",
             40);
    AddLabel(screen, "Bindings", {Anchor::Center, {0.f, 10.f}, {980.f, 300.f}, depth + 1},
             kBindings, 22);
    ui::Button& close = AddButton(
        screen, "CloseBtn", {Anchor::Center, {0.f, -200.f}, {200.f, 64.f}, depth + 1}, "Close");
    close.onClick.push_back([panel = engine::Ref<engine::SceneObject>(&screen)] {
        if (panel) panel->SetActive(false);
    });
    AddKeys(close.Object(), {"escape"});
    opener.onClick.push_back([panel = engine::Ref<engine::SceneObject>(&screen)] {
        if (panel) panel->SetActive(true);
    });
    screen.SetActive(false);
    return screen;
}

}  // namespace content
