#include "game/world/PAuseTest.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

const engine::ClassInfo& PAuseTest::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PAuseTest");
    return info;
}

void PAuseTest::OnFrame() {
    if (!Engine().GetService<engine::Input>().GetKey("escape")) return;
    engine::SceneObject* panel = Panel.Get();
    // Behind another modal panel (an end panel, a screen over the pause menu) the back key
    // belongs to that panel: pausing there would stop a clock nothing shown can restart.
    if (panel && !Engine().GetService<ui::UiSystem>().TakesInput(*panel)) return;
    engine::Log(kLogLine);
    if (panel) panel->SetActive(true);
    Engine().SetTimeScale(0.f);
}
