/*
 * Ties the slider on the same object to a float in the store. Creation hooks a writer onto the
 * slider's changes, and activation or a reset then sets the slider, which can run that writer.
 * Without a slider or a key, nothing happens.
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
                                              .Op("Reset", &StoredSlider::Reset)
                                              .Field("key", &StoredSlider::key)
                                              .Field("defaultValue", &StoredSlider::defaultValue);
    return info;
}

void StoredSlider::OnCreate() {
    Slider* slider = Object().Get<Slider>();
    if (!slider || key.empty()) return;
    engine::Store& store = engine::Store::Of(Engine());
    // The key is copied, so renaming the field later does not redirect this writer.
    slider->onChange.push_back([&store, key = key](float value) {
        // Showing the kept value again is no change to keep.
        if (store.HasKey(key) && store.GetFloat(key) == value) return;
        store.SetFloat(key, value);
    });
}

void StoredSlider::OnActivate() {
    Slider* slider = Object().Get<Slider>();
    if (!slider || key.empty()) return;
    const float stored = engine::Store::Of(Engine()).GetFloat(key, defaultValue);
    // A stored 1.4 shows as 1; NaN or infinity gives defaultValue.
    slider->SetValue(std::isfinite(stored) ? std::clamp(stored, 0.f, 1.f) : defaultValue);
}

void StoredSlider::Reset() {
    Slider* slider = Object().Get<Slider>();
    if (!slider || key.empty()) return;
    slider->SetValue(defaultValue);
    // Written here too, since a slider already at the default reports no change.
    engine::Store::Of(Engine()).SetFloat(key, defaultValue);
}

}  // namespace ui
