#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Input;
class Runtime;
class SceneObject;
class Store;
}  // namespace engine

// The player's controls: each action's key and pad button, as the controls screen rebinds them
// and the store keeps them. The HUD's shortcuts and hints follow them through engine::Input's
// actions, so what is listed is what answers.
namespace bindings {

struct Action {
    std::string_view name;   // the engine::Input action
    std::string_view label;  // as the controls screen names it
    std::string_view key;    // the default key
    std::string_view pad;    // the default pad button; empty: the pad moves with its stick
};

inline constexpr std::array<Action, 11> kActions = {{
    {"move up", "Move up", "w", ""},
    {"move left", "Move left", "a", ""},
    {"move down", "Move down", "s", ""},
    {"move right", "Move right", "d", ""},
    {"attack", "Attack", "space", "pad a"},
    {"skill 1", "Skill 1", "1", "pad x"},
    {"skill 2", "Skill 2", "2", "pad y"},
    {"skill 3", "Skill 3", "3", "pad b"},
    {"health potion", "Health potion", "4", "pad lb"},
    {"power potion", "Power potion", "5", "pad lt"},
    {"pause", "Pause", "p", "pad start"},
}};
inline constexpr std::string_view kAttack = "attack";
inline constexpr std::array<std::string_view, 3> kSkills = {"skill 1", "skill 2", "skill 3"};
inline constexpr std::string_view kHealthPotion = "health potion";
inline constexpr std::string_view kPowerPotion = "power potion";
// Esc and the window losing the focus pause too, whatever the binding: the back key is fixed.
inline constexpr std::string_view kPause = "pause";

struct Bindings {
    std::array<std::string, kActions.size()> keys;
    std::array<std::string, kActions.size()> pads;  // empty where the action has no pad button
    bool operator==(const Bindings&) const = default;
};

Bindings Defaults();

// As kept: a line per action, "name<tab>key<tab>pad".
std::string Write(const Bindings& bindings);
// Nothing when the text is damaged: an action missing or twice, a key that is not one, a key
// kept for the menus, one key on two actions.
std::optional<Bindings> Read(std::string_view text);

// What the store keeps; the defaults when nothing is kept, or, with a line saying so, when
// what is kept is damaged.
Bindings Load(const engine::Store& store);
void Keep(engine::Store& store, const Bindings& bindings);
// Every action's keys in engine::Input: its binding, and for moving the arrows as well.
void Apply(const Bindings& bindings, engine::Input& input);
// Loads and applies the kept bindings once in a run, before the first control that answers to
// them is built.
void Use(engine::Runtime& runtime);
// A key shortcut on `object` for `action`, as the bindings stand.
void AddShortcut(engine::SceneObject& object, std::string_view action);

struct Change {
    bool changed = false;
    std::string message;  // what the controls screen says about it
};
// `key` (an engine::Input name, of the keyboard or of the pad) for the action at `action`. A
// key another action has is swapped with this action's; a key kept for the menus, or a pad
// button for moving, is refused.
Change Rebind(Bindings& bindings, size_t action, std::string_view key);

// "Attack: Space · A", as the controls screen's rows show it.
std::string Describe(const Bindings& bindings, size_t action);

}  // namespace bindings
