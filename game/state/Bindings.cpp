/*
 * Turns the player's choice of controls into input actions, and to and from stored text. The first
 * call of Use runs Load, which has Read parse the kept text or falls back on Defaults, and Apply
 * hands the result to engine::Input. Rebind alters only the Bindings it is given; it takes Keep to
 * store the change and Apply to put it in force. Slots in keys and pads share their index with
 * kActions, so a slot means nothing without that order.
 */
#include "game/state/Bindings.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/store/Store.h"
#include "engine/ui/KeyShortcut.h"
#include "game/state/StoreKeys.h"

namespace bindings {

namespace {

using Device = engine::KeySource::Device;

// Keys that keep their own jobs whatever is bound: the menus', the back key (which pauses
// too), the arrows (which move too) and the window's.
struct Fixed {
    std::string_view key;
    std::string_view job;
};
constexpr std::array<Fixed, 9> kFixed = {{
    {"escape", "going back"},
    {"return", "the menus"},
    {"tab", "the menus"},
    {"up", "moving and the menus"},
    {"left", "moving and the menus"},
    {"down", "moving and the menus"},
    {"right", "moving and the menus"},
    {"f3", "the frame rate"},
    {"f11", "full screen"},
}};

// Null when the key has no fixed job; otherwise a pointer into kFixed, which lasts as long as the
// program.
const Fixed* FixedJob(std::string_view key) {
    const auto it =
        std::find_if(kFixed.begin(), kFixed.end(), [key](const Fixed& f) { return f.key == key; });
    return it == kFixed.end() ? nullptr : &*it;
}

bool Bindable(std::string_view key, Device device) {
    return engine::IsKeyName(key) && engine::DeviceOf(key) == device && !FixedJob(key);
}

std::string Face(std::string_view key) {
    return key.empty() ? std::string("-") : std::string(engine::FaceOf(key));
}

// Empty parts are kept, so n separators give n + 1 parts: a line of "move up", tab, "w", tab
// yields three, the last one empty, as Read needs for an action without a pad button. The parts
// are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t to = text.find(at, from);
        parts.push_back(text.substr(from, to == std::string_view::npos ? to : to - from));
        if (to == std::string_view::npos) return parts;
        from = to + 1;
    }
}

// Empty slots don't count as equal, since the four moving actions all have an empty pad slot.
template <class Slots>
bool AllDifferent(const Slots& slots) {
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size(); ++j)
            if (!slots[i].empty() && slots[i] == slots[j]) return false;
    return true;
}

}  // namespace

Bindings Defaults() {
    Bindings b;
    for (size_t i = 0; i < kActions.size(); ++i) {
        b.keys[i] = kActions[i].key;
        b.pads[i] = kActions[i].pad;
    }
    return b;
}

std::string Write(const Bindings& bindings) {
    std::string text;
    for (size_t i = 0; i < kActions.size(); ++i) {
        // The break goes between lines and not after the last: a trailing one would give Read a
        // twelfth, empty line, and it would refuse the text.
        if (i > 0) text += '\n';
        text += std::string(kActions[i].name) + '\t' + bindings.keys[i] + '\t' + bindings.pads[i];
    }
    return text;
}

std::optional<Bindings> Read(std::string_view text) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    // Together with the checks for unknown and repeated names below, the count proves that every
    // action is present. The order of the lines does not matter.
    if (lines.size() != kActions.size()) return std::nullopt;
    Bindings b;
    std::array<bool, kActions.size()> seen{};
    for (std::string_view line : lines) {
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() != 3) return std::nullopt;
        const auto action = std::find_if(kActions.begin(), kActions.end(),
                                         [&](const Action& a) { return a.name == fields[0]; });
        if (action == kActions.end()) return std::nullopt;
        const auto i = size_t(action - kActions.begin());
        if (seen[i] || !Bindable(fields[1], Device::Keyboard)) return std::nullopt;
        // An action the pad moves for has no button; every other has one.
        if (action->pad.empty() ? !fields[2].empty() : !Bindable(fields[2], Device::Pad))
            return std::nullopt;
        seen[i] = true;
        b.keys[i] = fields[1];
        b.pads[i] = fields[2];
    }
    // Each line was checked on its own above; a key shared by two actions shows only once all
    // slots are filled.
    if (!AllDifferent(b.keys) || !AllDifferent(b.pads)) return std::nullopt;
    return b;
}

Bindings Load(const engine::Store& store) {
    if (!store.HasKey(StoreKeys::Controls)) return Defaults();
    if (auto kept = Read(store.GetString(StoreKeys::Controls))) return *kept;
    engine::Log("controls: the kept bindings are damaged; the default controls are used");
    return Defaults();
}

void Keep(engine::Store& store, const Bindings& bindings) {
    store.SetString(StoreKeys::Controls, Write(bindings));
}

void Apply(const Bindings& bindings, engine::Input& input) {
    for (size_t i = 0; i < kActions.size(); ++i) {
        std::vector<std::string> keys{bindings.keys[i]};
        if (!bindings.pads[i].empty()) keys.push_back(bindings.pads[i]);
        // A moving action gets one more key, taken from kMoveKeys four entries past its own place:
        // the action at index 1 of kMoveActions takes entry 5.
        const auto move = std::find(engine::Input::kMoveActions.begin(),
                                    engine::Input::kMoveActions.end(), kActions[i].name);
        if (move != engine::Input::kMoveActions.end())
            keys.emplace_back(
                engine::Input::kMoveKeys[size_t(move - engine::Input::kMoveActions.begin()) + 4]);
        input.SetActionKeys(kActions[i].name, std::move(keys));
    }
}

// Can be called repeatedly: once the attack action has keys, the store is not read again, so
// bindings changed later need their own Apply.
void Use(engine::Runtime& runtime) {
    auto& input = runtime.GetService<engine::Input>();
    // The actions beyond moving exist once the bindings are in.
    if (!input.ActionKeys(kAttack).empty()) return;
    Apply(Load(engine::Store::Of(runtime)), input);
}

void AddShortcut(engine::SceneObject& object, std::string_view action) {
    Use(object.Engine());
    object.Add<ui::KeyShortcut>().action = action;
}

// The index must be below kActions.size(). Swapping keeps the keys of each device different, as
// Read demands: from the defaults, giving Attack the key "1" moves Skill 1 to "space". A refusal
// leaves the bindings untouched.
Change Rebind(Bindings& bindings, size_t action, std::string_view key) {
    const Action& a = kActions[action];
    const Device device = engine::DeviceOf(key);
    // An unknown name or a window input is turned down with an empty message, unlike the refusals
    // below.
    if (!engine::IsKeyName(key) || device == Device::Window) return {};
    if (const Fixed* fixed = FixedJob(key))
        return {false, Face(key) + " is kept for " + std::string(fixed->job)};
    if (device == Device::Pad && a.pad.empty())
        return {false, "The pad moves with its stick and d-pad"};
    auto& slots = device == Device::Pad ? bindings.pads : bindings.keys;
    if (slots[action] == key) return {false, std::string(a.label) + " stays on " + Face(key)};
    // Looked up before the slot is overwritten; afterwards the search could stop at this action's
    // own slot and miss the other one.
    const auto other = std::find(slots.begin(), slots.end(), key);
    const std::string old = slots[action];
    slots[action] = key;
    if (other == slots.end()) return {true, std::string(a.label) + " is on " + Face(key)};
    *other = old;
    return {true, std::string(a.label) + " is on " + Face(key) + ", " +
                      std::string(kActions[size_t(other - slots.begin())].label) + " on " +
                      Face(old)};
}

std::string Describe(const Bindings& bindings, size_t action) {
    std::string text = std::string(kActions[action].label) + ": " + Face(bindings.keys[action]);
    if (!kActions[action].pad.empty()) text += " \u00b7 " + Face(bindings.pads[action]);
    return text;
}

}  // namespace bindings
