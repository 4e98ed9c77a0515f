/*
 * On creation, loads the slider's value from the store, then subscribes to write later changes
 * back.
 */
#include "engine/ui/StoredSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"

namespace ui {

const engine::ClassInfo& StoredSlider::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("StoredSlider")
                                              .Field("key", &StoredSlider::key)
                                              .Field("defaultValue", &StoredSlider::defaultValue);
    return info;
}

void StoredSlider::OnCreate() {
    Slider* slider = Object().Get<Slider>();
    if (!slider || key.empty()) return;
    engine::Store& store = engine::Store::Of(Engine());
    const float stored = store.GetFloat(key, defaultValue);
    slider->SetValue(std::isfinite(stored) ? std::clamp(stored, 0.f, 1.f) : defaultValue);
    // Subscribed after SetValue, so loading does not write the value back. The key is copied, but
    // the store is held by reference and must outlive this listener.
    slider->onChange.push_back([&store, key = key](float value) { store.SetFloat(key, value); });
}

}  // namespace ui
