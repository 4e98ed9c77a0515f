/*
 * Lists a shortcut with the UiSystem on activation and tells it which keys count; that system
 * polls them and does the pressing. A hold is shared through held_, which the system sets and a
 * deactivation ends.
 */
#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace ui {

const engine::ClassInfo& KeyShortcut::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("KeyShortcut")
                                              .Field("key", &KeyShortcut::key)
                                              .Field("action", &KeyShortcut::action);
    return info;
}

std::span<const std::string> KeyShortcut::Keys(const engine::Input& input) const {
    // A non-empty action wins, and key is then ignored.
    if (!action.empty()) return input.ActionKeys(action);
    return {&key, 1};
}

void KeyShortcut::OnActivate() {
    auto& list = Engine().GetService<UiSystem>().shortcuts_;
    // Deactivation leaves the entry listed, so a second activation must not add another.
    if (std::find(list.begin(), list.end(), engine::Ref<KeyShortcut>(this)) == list.end())
        list.emplace_back(this);
}

void KeyShortcut::OnDeactivate() {
    // A key still held lets go, so what it pressed is not left pressed.
    if (held_) {
        held_.Reset();
        Engine().GetService<UiSystem>().ReleaseObject(Object(), false);
    }
}

}  // namespace ui
