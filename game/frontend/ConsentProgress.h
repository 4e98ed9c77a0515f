#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/UserConsentManager.h"

// The consent screen's seconds before the next scene, shown as a line that fills: the
// screen is working, not stuck.
class ConsentProgress : public engine::Component {
  public:
    engine::Ref<UserConsentManager> manager;
    engine::Ref<engine::SceneObject> line;  // shown while the wait runs
    engine::Ref<ui::Sprite> bar;            // filled to the wait's progress

    ENGINE_CLASS_INFO();

    void OnFrame() override;
};
