#include "game/world/BeginStopPanel.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

const engine::ClassInfo& BeginStopPanel::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("BeginStopPanel").Field("changeSpeed", &BeginStopPanel::changeSpeed);
    return info;
}

void BeginStopPanel::OnStart() {
    boxCol = Object().Get<engine::BoxVolume>();
    beginStopPanel = Object().Get<ui::Panel>();
    if (ui::Panel* panel = beginStopPanel.Get()) panel->SetAlpha(1.f);
    if (engine::BoxVolume* col = boxCol.Get()) col->SetEnabled(true);
    changeSpeed = kStartSpeed;
}

void BeginStopPanel::OnFrame() {
    ui::Panel* panel = beginStopPanel.Get();
    engine::BoxVolume* col = boxCol.Get();
    // A live panel is opaque to presses over its rect whatever its alpha: the clear curtain
    // lets go of its panel with its volume, or it would block the screen for good.
    if (panel && panel->Alpha() > 0.f) {
        panel->SetAlpha(panel->Alpha() - Engine().Time().deltaTime * changeSpeed);
        if (col) col->SetEnabled(true);
        panel->SetEnabled(true);
    }
    if (panel && panel->Alpha() <= 0.f) {
        panel->SetAlpha(0.f);
        if (col) col->SetEnabled(false);
        panel->SetEnabled(false);
    }
    if (changeSpeed > 0.f) {
        changeSpeed += kSpeedStep;
        if (changeSpeed >= kTopSpeed) changeSpeed = kTopSpeed;
    }
}
