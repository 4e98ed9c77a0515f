#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// Two frame-rate read-outs: the last frame's rate and a smoothed average. Off by default;
// the setting lives in the store under StoreKeys::ShowFps (0 off, 1 on) so it survives restarts,
// and `toggleKey` or the Toggle operation flips it.
class FrameRateDisplay : public engine::Component {
  public:
    static constexpr const char* kToggleKey = "f3";

    engine::Ref<ui::Label> lastLabel;
    engine::Ref<ui::Label> averageLabel;
    std::string toggleKey = kToggleKey;

    ENGINE_CLASS_INFO();

    void OnFrame() override;
    void Toggle();

    static bool Shown(engine::Runtime& runtime);
};
