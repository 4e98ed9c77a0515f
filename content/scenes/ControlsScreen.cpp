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
// Short lines, broken where they read: the list fits a dialog the size of the level's.
constexpr const char* kBindings =
    "Move: W A S D, arrows, numpad 8 4 6 2,\n"
    "the left stick or the on-screen stick\n"
    "Attack: Space, numpad 0, pad A\n"
    "Skills: 1 2 3, numpad / * -, pad X Y B\n"
    "Pause: P or pad Start; Esc pauses too,\n"
    "and so does leaving the window\n"
    "Menus: arrows, Tab or the stick move,\n"
    "Enter or pad A press, Esc or pad B go back\n"
    "Mouse and touch: press the buttons,\n"
    "several fingers at once\n"
    "Full screen: F11 or Alt+Enter\n"
    "Frame rate: F3";

}  // namespace

engine::SceneObject& AddControlsScreen(engine::SceneObject& parent, int depth, ui::Button& opener) {
    engine::SceneObject& screen = UiObject(parent, "ControlsPanel");
    // Inside the HUD's corners, as the level's dialogs are, and over the whole of the pause
    // menu that opens it (opaque: that menu's text must not show through).
    AddWidget<ui::Panel>(screen, {Anchor::Center, {0.f, 5.f}, {560.f, 440.f}, depth},
                         {0.08f, 0.08f, 0.1f, 1.f})
        .modal = true;
    AddLabel(screen, "Title", {Anchor::Center, {0.f, 180.f}, {500.f, 46.f}, depth + 1}, "Controls",
             36);
    AddLabel(screen, "Bindings", {Anchor::Center, {0.f, 5.f}, {520.f, 290.f}, depth + 1}, kBindings,
             20);
    ui::Button& close = AddButton(
        screen, "CloseBtn", {Anchor::Center, {0.f, -178.f}, {180.f, 56.f}, depth + 1}, "Close");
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
