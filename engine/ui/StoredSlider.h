#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ui {

// Keeps its object's slider in the store as the float `key`: the slider shows the stored value
// (or `defaultValue`) each time it comes up, so a change made on another screen shows too, and
// every change is written, so a setting survives restarts.
class StoredSlider : public engine::Component {
  public:
    std::string key;
    float defaultValue = 1.f;

    ENGINE_CLASS_INFO();

    void OnCreate() override;
    void OnActivate() override;
    // Back to `defaultValue`, kept.
    void Reset();
};

}  // namespace ui
