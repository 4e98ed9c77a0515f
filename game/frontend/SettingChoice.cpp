/*
 * Steps a stored setting through a fixed list of values and shows the current one. The store is
 * the only state: Current looks its content up in values, Shown turns the index into a caption,
 * and Next and Reset write through Keep.
 */
#include "game/frontend/SettingChoice.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"

const engine::ClassInfo& SettingChoice::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("SettingChoice")
                                              .Op("Next", &SettingChoice::Next)
                                              .Op("Reset", &SettingChoice::Reset)
                                              .Field("key", &SettingChoice::key)
                                              .Field("caption", &SettingChoice::caption);
    return info;
}

int SettingChoice::Current() const {
    const engine::Store& store = engine::Store::Of(Engine());
    if (!store.HasKey(key)) {
        const auto it = std::find(values.begin(), values.end(), defaultValue);
        return it == values.end() ? -1 : int(it - values.begin());
    }
    // Integers are compared as decimal text, so an authored "01" never matches a stored 1.
    const std::string kept = text ? store.GetString(key) : std::to_string(store.GetInt(key));
    const auto it = std::find(values.begin(), values.end(), kept);
    return it == values.end() ? -1 : int(it - values.begin());
}

std::string SettingChoice::Shown() const {
    const int at = Current();
    // A names list shorter than values falls back to unsetName.
    const std::string& name = at >= 0 && size_t(at) < names.size() ? names[size_t(at)] : unsetName;
    return caption + ": " + name;
}

void SettingChoice::OnFrame() {
    if (ui::Label* l = label.Get()) l->text = Shown();
}

void SettingChoice::Next() {
    if (values.empty()) return;
    // An unknown value gives -1, so the step lands on index 0. With three values, index 2 goes to
    // 3 % 3 = 0.
    Keep(values[size_t(Current() + 1) % values.size()]);
    OnFrame();
}

void SettingChoice::Reset() {
    Keep(defaultValue);
    OnFrame();
}

void SettingChoice::Keep(const std::string& value) {
    engine::Store& store = engine::Store::Of(Engine());
    if (text) {
        store.SetString(key, value);
        return;
    }
    int number = 0;
    try {
        // "abc" and numbers too large for int throw and leave the store unchanged.
        number = std::stoi(value);
    } catch (const std::exception&) {
        return;  // a scene author's typo keeps nothing
    }
    store.SetInt(key, number);
}
