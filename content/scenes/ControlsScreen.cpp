#include "content/scenes/ControlsScreen.h"

#include <array>
#include <cctype>

#include "content/scenes/HudKit.h"
#include "engine/physics/Volume.h"
#include "engine/store/Store.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Panel.h"
#include "game/frontend/ControlsEditor.h"
#include "game/state/Bindings.h"

namespace content {

namespace {

using gameplay::AddButton;
using gameplay::AddLabel;
using gameplay::AddWidget;
using gameplay::UiObject;
using ui::Anchor;

constexpr glm::vec2 kRowSize{258.f, 40.f};
constexpr float kRowStep = 44.f;
// High under the title, so that Defaults and Close at the foot stand clear of the frame.
constexpr float kFirstRow = 148.f;
// Moving and the fight down the left, the skills and potions down the right.
constexpr std::array<int, 6> kLeft = {0, 1, 2, 3, 4, 10};
constexpr std::array<int, 5> kRight = {5, 6, 7, 8, 9};

// The modal "press a key" panel over the rows; its Cancel is for a pointer only, so that the
// pad's A and the keys can be bound rather than pressing it.
engine::SceneObject& CapturePanel(engine::SceneObject& screen, int depth, ControlsEditor& editor) {
    engine::SceneObject& panel = UiObject(screen, "CapturePanel");
    auto& frame = AddWidget<ui::Panel>(panel, {Anchor::Center, {0.f, 5.f}, {460.f, 200.f}, depth},
                                       {0.14f, 0.14f, 0.18f, 1.f});
    frame.modal = frame.framed = true;
    editor.captureText =
        &AddLabel(panel, "Text", {Anchor::Center, {0.f, 40.f}, {420.f, 90.f}, depth + 1},
                  "Press the new key or button\nEsc cancels", 22);
    engine::SceneObject& cancel = UiObject(panel, "CancelBtn");
    const gameplay::Place at{Anchor::Center, {0.f, -50.f}, {180.f, 50.f}, depth + 1};
    AddWidget<ui::Sprite>(cancel, at, {0.2f, 0.22f, 0.28f, 1.f});
    cancel.Add<engine::BoxVolume>().size = {at.size.x, at.size.y, 1.f};
    cancel.Add<ui::EventListener>().onClick =
        [ref = engine::Ref<ControlsEditor>(&editor)](engine::SceneObject&) {
            if (ref) ref->Cancel();
        };
    AddLabel(cancel, "Label", {at.anchor, at.offset, at.size, depth + 2}, "Cancel", 24);
    panel.SetActive(false);
    return panel;
}

}  // namespace

std::string FixedControlsText() {
    return "Arrows and sticks move too; Esc pauses and goes back\n"
           "Menus: arrows, Tab, Enter, pad A, pad B \u00b7 F11 full screen \u00b7 F3 fps";
}

engine::SceneObject& AddControlsScreen(engine::SceneObject& parent, int depth, ui::Button& opener,
                                       glm::vec2 size) {
    bindings::Use(parent.Engine());
    engine::SceneObject& screen = UiObject(parent, "ControlsPanel");
    // Inside the HUD's corners, as the level's dialogs are, and over the whole of the pause
    // menu that opens it (opaque: that menu's text must not show through).
    auto& panel = AddWidget<ui::Panel>(screen, {Anchor::Center, {0.f, 5.f}, size, depth},
                                       {0.08f, 0.08f, 0.1f, 1.f});
    panel.modal = panel.framed = true;
    const int inside = depth + 1;
    auto& editor = screen.Add<ControlsEditor>();
    AddLabel(screen, "Title", {Anchor::Center, {0.f, 192.f}, {500.f, 40.f}, inside}, "Controls", 34)
        .face = ui::Face::Title;

    const bindings::Bindings shown = bindings::Load(engine::Store::Of(parent.Engine()));
    editor.rows.resize(bindings::kActions.size());
    const auto row = [&](int action, float x, size_t place) {
        const auto i = size_t(action);
        // "move up" → "MoveUpRow"
        std::string name;
        bool start = true;
        for (char ch : bindings::kActions[i].name) {
            if (ch != ' ') name += start ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
            start = ch == ' ';
        }
        name += "Row";
        ui::Button& button =
            AddButton(screen, name,
                      {Anchor::Center, {x, kFirstRow - kRowStep * float(place)}, kRowSize, inside},
                      bindings::Describe(shown, i));
        ui::Label& caption = *button.Object().FindChild("Label")->Get<ui::Label>();
        caption.fontSize = 20;
        editor.rows[i] = &caption;
        button.Bind(&editor, "Capture", action);
    };
    for (size_t p = 0; p < kLeft.size(); ++p) row(kLeft[p], -134.f, p);
    for (size_t p = 0; p < kRight.size(); ++p) row(kRight[p], 134.f, p);

    AddLabel(screen, "Fixed", {Anchor::Center, {0.f, -117.f}, {530.f, 38.f}, inside},
             FixedControlsText(), 16, {0.8f, 0.8f, 0.8f, 1.f});
    editor.message =
        &AddLabel(screen, "Message", {Anchor::Center, {0.f, -149.f}, {530.f, 22.f}, inside},
                  ControlsEditor::kHowTo, 18, {1.f, 0.9f, 0.6f, 1.f});
    AddButton(screen, "DefaultsBtn", {Anchor::Center, {-110.f, -180.f}, {200.f, 36.f}, inside},
              "Defaults")
        .Bind(&editor, "Reset");
    ui::Button& close = gameplay::WithIcon(
        AddButton(screen, "CloseBtn", {Anchor::Center, {110.f, -180.f}, {200.f, 36.f}, inside},
                  "Close"),
        "icon-close");
    editor.capturePanel = &CapturePanel(screen, depth + 10, editor);
    gameplay::ShownOverAMenu(screen, opener, close);
    return screen;
}

}  // namespace content
