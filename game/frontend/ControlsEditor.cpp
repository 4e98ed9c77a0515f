/*
 * Runs key rebinding as a small state machine: capturing_ holds the action awaiting a key, or -1
 * when idle. Capture arms it, OnFrame reads the pressed keys, and Settle stores, applies and shows
 * the resulting bindings. EndCapture is the common way back to idle, used by cancelling, resetting
 * and leaving the screen.
 */
#include "game/frontend/ControlsEditor.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"

const engine::ClassInfo& ControlsEditor::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("ControlsEditor")
                                              .Op("Capture", &ControlsEditor::Capture)
                                              .Op("Cancel", &ControlsEditor::Cancel)
                                              .Op("Reset", &ControlsEditor::Reset);
    return info;
}

void ControlsEditor::OnActivate() {
    bindings_ = bindings::Load(engine::Store::Of(Engine()));
    if (ui::Label* m = message.Get()) m->text = kHowTo;
    EndCapture();
    Show();
}

void ControlsEditor::OnDeactivate() {
    EndCapture();
}

void ControlsEditor::Capture(int action) {
    // The sign is tested before the cast, since -1 as size_t would be a huge index.
    if (action < 0 || size_t(action) >= bindings::kActions.size()) return;
    capturing_ = action;
    // The key that pressed the row is not the new binding.
    startedThisFrame_ = true;
    if (ui::Label* t = captureText.Get())
        t->text = "Press the new key or button for " +
                  std::string(bindings::kActions[size_t(action)].label) + "\nEsc cancels";
    if (engine::SceneObject* panel = capturePanel.Get()) panel->SetActive(true);
}

void ControlsEditor::Cancel() {
    // With no capture running, the message left by the last change stays up.
    if (capturing_ < 0) return;
    EndCapture();
    if (ui::Label* m = message.Get()) m->text = "Nothing changed";
}

void ControlsEditor::Reset() {
    EndCapture();
    Settle(bindings::Defaults(), "The default controls are back");
}

void ControlsEditor::OnFrame() {
    if (capturing_ < 0) return;
    if (startedThisFrame_) {
        startedThisFrame_ = false;
        return;
    }
    for (const std::string& key : Engine().GetService<engine::Input>().KeysDownThisFrame()) {
        // Esc stays the back key: it ends the capture, and binds nothing.
        if (key == "escape") {
            Cancel();
            return;
        }
        // Rebind works on a copy, so a refused key leaves bindings_ as it was.
        bindings::Bindings next = bindings_;
        const bindings::Change change = bindings::Rebind(next, size_t(capturing_), key);
        // An empty message passes over this key and tries the next one pressed in the same frame.
        if (change.message.empty()) continue;
        if (!change.changed) {
            if (ui::Label* m = message.Get()) m->text = change.message;
            if (ui::Label* t = captureText.Get())
                t->text = change.message + "\nPress another, or Esc";
            // capturing_ is still set here, so the next frame listens again.
            return;
        }
        EndCapture();
        Settle(next, change.message);
        // Leaving the loop matters: capturing_ is now -1 and no longer a valid action index for
        // another key.
        return;
    }
}

void ControlsEditor::Settle(const bindings::Bindings& next, const std::string& said) {
    bindings_ = next;
    bindings::Keep(engine::Store::Of(Engine()), bindings_);
    bindings::Apply(bindings_, Engine().GetService<engine::Input>());
    if (ui::Label* m = message.Get()) m->text = said;
    Show();
}

void ControlsEditor::EndCapture() {
    capturing_ = -1;
    startedThisFrame_ = false;
    if (engine::SceneObject* panel = capturePanel.Get()) panel->SetActive(false);
}

void ControlsEditor::Show() {
    // The shorter list sets the limit, so a screen with fewer or more rows than actions stays in
    // bounds.
    for (size_t i = 0; i < rows.size() && i < bindings::kActions.size(); ++i)
        if (ui::Label* row = rows[i].Get()) row->text = bindings::Describe(bindings_, i);
}
