#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// The device's back key pauses: every frame it is held, a log line, the panel, time stopped;
// not while another modal panel is in front.
class PAuseTest : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> Panel;

    static constexpr const char* kLogLine = "SSSDSDA";

    ENGINE_CLASS_INFO();

    void OnFrame() override;
};
