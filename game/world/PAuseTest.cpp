/*
 * Polls the key's state, so holding it repeats the whole pause each frame, and letting go undoes
 * nothing here.
 */
#include "game/world/PAuseTest.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

const engine::ClassInfo& PAuseTest::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PAuseTest");
    return info;
}

void PAuseTest::OnFrame() {
    if (!Engine().GetService<engine::Input>().GetKey("escape")) return;
    engine::Log(kLogLine);
    if (engine::SceneObject* panel = Panel.Get()) panel->SetActive(true);
    Engine().SetTimeScale(0.f);
}
