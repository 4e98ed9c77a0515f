#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Closes the number panel it sits on.
class SaleNumPanelCloseButton : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> salseNumPanel;

    ENGINE_CLASS_INFO();

    void OnClick();
};
