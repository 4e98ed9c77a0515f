#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "game/state/Bindings.h"

// The working part of the controls screen. A row pressed (`Capture`) puts up the capture panel;
// the next key or pad button pressed goes to that row's action, swapped with the action that had
// it, or refused with the reason while the capture goes on; Esc (`Cancel`) ends it unchanged.
// Every change is kept in the store and answers at once.
class ControlsEditor : public engine::Component {
  public:
    static constexpr const char* kHowTo = "Press an action, then its new key or button";

    std::vector<engine::Ref<ui::Label>> rows;  // one caption per action, in bindings::kActions
    engine::Ref<ui::Label> message;
    engine::Ref<engine::SceneObject> capturePanel;
    engine::Ref<ui::Label> captureText;

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    void Capture(int action);
    void Cancel();
    void Reset();

    int Capturing() const { return capturing_; }

  private:
    void Show();
    void Settle(const bindings::Bindings& next, const std::string& said);
    void EndCapture();

    bindings::Bindings bindings_ = bindings::Defaults();
    int capturing_ = -1;
    bool startedThisFrame_ = false;
};
