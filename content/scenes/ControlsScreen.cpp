#include "content/scenes/ControlsScreen.h"

#include <initializer_list>
#include <span>
#include <vector>

#include "content/scenes/Bindings.h"
#include "content/scenes/HudKit.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Panel.h"
#include "game/overlays/FrameRateDisplay.h"

namespace content {

namespace {

using gameplay::AddButton;
using gameplay::AddKeys;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using ui::Anchor;

std::vector<std::string_view> Joined(
    std::initializer_list<std::span<const std::string_view>> parts) {
    std::vector<std::string_view> keys;
    for (auto part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

}  // namespace

std::string ControlsText() {
    using engine::DescribeKeys;
    using ui::Focus;
    const std::string_view frameRate[] = {FrameRateDisplay::kToggleKey};
    const std::string_view back[] = {Focus::kBackKey, Focus::kPadBackKey};
    const std::string_view cycle[] = {Focus::kCycleKey};
    // Full screen is the window's own (F11, Alt+Enter), ahead of the game's keys.
    return "Move: " + DescribeKeys(engine::Input::kMoveKeys) +
           ", the left stick or the on-screen stick\n"
           "Attack: " +
           DescribeKeys(bindings::kAttack) +
           "\n"
           "Skills: " +
           DescribeKeys(Joined({bindings::kSkill1, bindings::kSkill2, bindings::kSkill3})) +
           "\n"
           "Potions: " +
           DescribeKeys(Joined({bindings::kHealthPotion, bindings::kPowerPotion})) +
           " (health, power)\n"
           "Pause: " +
           DescribeKeys(bindings::kPause) +
           "\n"
           "Menus: " +
           DescribeKeys(Joined({Focus::kMoveKeys, cycle})) + " move; " +
           DescribeKeys(Focus::kPressKeys) + " press; " + DescribeKeys(back) +
           " go back\n"
           "Mouse and touch: press the buttons, several fingers at once\n"
           "Full screen: F11 or Alt+Enter\n"
           "Frame rate: " +
           DescribeKeys(frameRate);
}

engine::SceneObject& AddControlsScreen(engine::SceneObject& parent, int depth, ui::Button& opener) {
    engine::SceneObject& screen = UiObject(parent, "ControlsPanel");
    // Inside the HUD's corners, as the level's dialogs are, and over the whole of the pause
    // menu that opens it (opaque: that menu's text must not show through).
    auto& panel = AddWidget<ui::Panel>(screen, {Anchor::Center, {0.f, 5.f}, {560.f, 440.f}, depth},
                                       {0.08f, 0.08f, 0.1f, 1.f});
    panel.modal = panel.framed = true;
    AddLabel(screen, "Title", {Anchor::Center, {0.f, 180.f}, {500.f, 46.f}, depth + 1}, "Controls",
             36)
        .face = ui::Face::Title;
    AddLabel(screen, "Bindings", {Anchor::Center, {0.f, 5.f}, {520.f, 290.f}, depth + 1},
             ControlsText(), 20);
    ui::Button& close = AddButton(
        screen, "CloseBtn", {Anchor::Center, {0.f, -178.f}, {180.f, 56.f}, depth + 1}, "Close");
    gameplay::ShownOverAMenu(screen, opener, close);
    return screen;
}

}  // namespace content
