#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ui {

// Keeps its object's slider in the store as the float `key`: the slider starts from the stored
// value (or `defaultValue`), and every change is written, so a setting survives restarts.
class StoredSlider : public engine::Component {
  public:
    std::string key;
    float defaultValue = 1.f;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
};

}  // namespace ui
