#pragma once
// Small helpers for laying out the HUD and its panels, as a scene author's presets would.
#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "content/scenes/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Widget.h"
#include "game/overlays/KeyHint.h"
#include "game/state/Bindings.h"

namespace content::gameplay {

struct Place {
    ui::Anchor anchor = ui::Anchor::Center;
    glm::vec2 offset{0.f};
    glm::vec2 size{100.f, 100.f};
    int depth = 0;
};

inline engine::SceneObject& UiObject(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& o = parent.AddChild(std::move(name));
    o.layer = layers::kUi;
    return o;
}

template <class W>
W& AddWidget(engine::SceneObject& o, const Place& p, glm::vec4 color = glm::vec4(1.f)) {
    W& w = o.Add<W>();
    w.anchor = p.anchor;
    w.offset = p.offset;
    w.size = p.size;
    w.depth = p.depth;
    w.color = color;
    return w;
}

// Text on the dark panels and buttons: the palette's parchment (docs/style.md); on light
// buttons, its ink.
inline constexpr glm::vec4 kParchment{0.95f, 0.91f, 0.80f, 1.f};
inline constexpr glm::vec4 kInk{0.10f, 0.08f, 0.12f, 1.f};

// The caption colour that stands out of a button's face: parchment, or ink where the face is
// light.
inline glm::vec4 CaptionOn(glm::vec4 face) {
    const glm::vec3 c(face);
    return ui::Contrast(c, glm::vec3(kParchment)) >= ui::Contrast(c, glm::vec3(kInk)) ? kParchment
                                                                                      : kInk;
}

inline ui::Label& AddLabel(engine::SceneObject& parent, std::string name, const Place& p,
                           std::string text, int fontSize = 24, glm::vec4 color = kParchment) {
    ui::Label& l = AddWidget<ui::Label>(UiObject(parent, std::move(name)), p, color);
    l.text = std::move(text);
    l.fontSize = fontSize;
    return l;
}

// A clickable button with its caption; its box volume is what takes the presses.
inline ui::Button& AddButton(engine::SceneObject& parent, std::string name, const Place& p,
                             std::string caption, glm::vec4 color = {0.2f, 0.22f, 0.28f, 1.f}) {
    engine::SceneObject& o = UiObject(parent, std::move(name));
    ui::Button& b = AddWidget<ui::Button>(o, p, color);
    o.Add<engine::BoxVolume>().size = {p.size.x, p.size.y, 1.f};
    Place text = p;
    text.depth = p.depth + 1;
    AddLabel(o, "Label", text, std::move(caption), 26, CaptionOn(color));
    return b;
}

// A glyph (an "icon-…" picture) before a button's short caption, the two centred together.
inline ui::Button& WithIcon(ui::Button& button, const char* icon) {
    engine::SceneObject* labelObject = button.Object().FindChild("Label");
    ui::Label* label = labelObject ? labelObject->Get<ui::Label>() : nullptr;
    if (!label) return button;
    const float size = float(label->fontSize);
    const float side = std::min(button.size.y * 0.5f, size * 1.05f), gap = side * 0.35f;
    const float text = ui::TextMetrics::EstimatedWidth(label->text, size) * 1.1f;
    const float group = side + gap + text;
    const float iconX = -group * 0.5f + side * 0.5f;
    // The caption's box runs from beside the glyph to the button's edge, its text kept next to
    // the glyph; it stays inside the button.
    const float left = iconX + side * 0.5f + gap * 0.5f, right = button.size.x * 0.5f - 4.f;
    const float width = std::min(text + gap, right - left);
    label->offset.x += left + width * 0.5f;
    label->size.x = width;
    ui::Image& image = AddWidget<ui::Image>(
        UiObject(button.Object(), "Icon"),
        {button.anchor, button.offset + glm::vec2(iconX, 0.f), {side, side}, button.depth + 1},
        label->color);
    image.spriteName = icon;
    return button;
}

// Keys that press this control as a finger would ("escape" makes it the screen's back or the
// panel's close, which a gamepad's B works too).
inline engine::SceneObject& AddKeys(engine::SceneObject& o,
                                    std::initializer_list<const char*> keys) {
    for (const char* key : keys) o.Add<ui::KeyShortcut>().key = key;
    return o;
}
inline engine::SceneObject& AddKeys(engine::SceneObject& o,
                                    std::span<const std::string_view> keys) {
    for (std::string_view key : keys) o.Add<ui::KeyShortcut>().key = key;
    return o;
}

// A screen over a menu, built inactive: `opener` shows it, `close` (and Esc, or the pad's B)
// hides it again, back to what lies under it.
inline void ShownOverAMenu(engine::SceneObject& screen, ui::Button& opener, ui::Button& close) {
    close.onClick.push_back([panel = engine::Ref<engine::SceneObject>(&screen)] {
        if (panel) panel->SetActive(false);
    });
    AddKeys(close.Object(), {"escape"});
    opener.onClick.push_back([panel = engine::Ref<engine::SceneObject>(&screen)] {
        if (panel) panel->SetActive(true);
    });
    screen.SetActive(false);
}

// The keys bound to `action`, on a small dark pill at `at` ("Space · A"), following a rebinding.
inline void AddKeyHint(engine::SceneObject& parent, glm::vec2 at, ui::Anchor anchor,
                       std::string_view action, int depth, float fontSize = 14.f) {
    bindings::Use(parent.Engine());
    engine::SceneObject& o = UiObject(parent, "KeyHint");
    const std::string text = KeyHint::TextFor(parent.Engine().GetService<engine::Input>(), action);
    const glm::vec2 size = KeyHint::PillSize(text, fontSize);
    auto& pill = AddWidget<ui::Sprite>(o, {anchor, at, size, depth}, {0.f, 0.f, 0.f, 0.55f});
    pill.spriteName = "pill";
    auto& label = AddLabel(o, "Text", {anchor, at, size, depth + 1}, text, int(fontSize),
                           {1.f, 1.f, 1.f, 0.9f});
    auto& hint = o.Add<KeyHint>();
    hint.action = action;
    hint.label = &label;
    hint.pill = &pill;
}

}  // namespace content::gameplay
