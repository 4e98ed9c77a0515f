/*
 * Writes the keys bound to an action into a label and sizes the pill to match. OnFrame compares
 * the bindings version with the one it last handled and rebuilds only when they differ.
 */
#include "game/overlays/KeyHint.h"

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/TextMetrics.h"

const engine::ClassInfo& KeyHint::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("KeyHint").Field("action", &KeyHint::action);
    return info;
}

std::string KeyHint::TextFor(const engine::Input& input, std::string_view action) {
    using Device = engine::KeySource::Device;
    std::string key, pad;
    // The first name found for each side wins; every device other than a pad shares the key slot.
    for (const std::string& name : input.ActionKeys(action)) {
        std::string& slot = engine::DeviceOf(name) == Device::Pad ? pad : key;
        if (slot.empty()) slot = engine::FaceOf(name);
    }
    // With one side empty the other stands alone, without the separator; with both empty the text
    // is empty.
    if (key.empty() || pad.empty()) return key + pad;
    return key + " \u00b7 " + pad;
}

// At font size 20, text estimated at 50 wide gets a pill of 66 by 30.
glm::vec2 KeyHint::PillSize(std::string_view text, float fontSize) {
    // As wide as the glyphs (not the bytes: "·" is two) and a little margin, so that the pill
    // stays within the control it labels.
    return {ui::TextMetrics::EstimatedWidth(text, fontSize) + 0.8f * fontSize, fontSize * 1.5f};
}

void KeyHint::OnFrame() {
    const auto& input = Engine().GetService<engine::Input>();
    if (input.BindingsVersion() == shown_) return;
    shown_ = input.BindingsVersion();
    ui::Label* text = label.Get();
    if (!text) return;
    text->text = TextFor(input, action);
    const glm::vec2 size = PillSize(text->text, float(text->fontSize));
    text->size = size;
    if (ui::Sprite* p = pill.Get()) p->size = size;
}
