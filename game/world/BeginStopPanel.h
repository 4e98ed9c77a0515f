#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Panel.h"

// The curtain over a scene's start: fades out ever faster (its speed grows by 0.01 a frame,
// from 0.1 up to 0.7 alpha a second) and blocks touches until it is fully clear.
class BeginStopPanel : public engine::Component {
  public:
    engine::Ref<engine::BoxVolume> boxCol;
    engine::Ref<ui::Panel> beginStopPanel;
    float changeSpeed = 0.1f;

    static constexpr float kStartSpeed = 0.1f;
    static constexpr float kSpeedStep = 0.01f;  // per frame
    static constexpr float kTopSpeed = 0.7f;

    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnFrame() override;
};
