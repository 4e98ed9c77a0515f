/*
 * Holds one static table that ties device codes to key names and to the labels shown to a player,
 * and answers lookups in both directions by scanning it. Several entries may share a name, so
 * different physical keys can act as one key; the lookups from a name therefore each have a rule
 * for choosing among, or combining, the matches. The order of the table matters, because scans
 * take the first match and labels start from it. The views handed out point at literals in the
 * table, except where FaceOf returns its argument.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

using Device = KeySource::Device;

// The empty group is more than a missing label: FaceOf prefers such a key over others of the same
// name, and DescribeKeys prints its face without a prefix.
constexpr KeySource Key(int usage, std::string_view name, std::string_view face) {
    return {Device::Keyboard, usage, name, "", face};
}
constexpr KeySource Grouped(int usage, std::string_view name, std::string_view group,
                            std::string_view face) {
    return {Device::Keyboard, usage, name, group, face};
}
// The button's enum value shares the code field with keyboard usages, so a code has meaning only
// together with its device.
constexpr KeySource Pad(PadButton button, std::string_view name, std::string_view group,
                        std::string_view face) {
    return {Device::Pad, static_cast<int>(button), name, group, face};
}

// Names are the US layout's, lower case. The numpad stands in for the keys the game reads
// (8 4 6 2 the arrows, 0 attack, / * - the skills). The pad's buttons have names of their own,
// so that they can be bound apart from the keys; its Back is the back key and its d-pad the
// arrows, which the menus read. Within a group, faces are in the order they are written.
constexpr auto kSources = std::to_array<KeySource>({
    Key(4, "a", "A"),
    Key(5, "b", "B"),
    Key(6, "c", "C"),
    Key(7, "d", "D"),
    Key(8, "e", "E"),
    Key(9, "f", "F"),
    Key(10, "g", "G"),
    Key(11, "h", "H"),
    Key(12, "i", "I"),
    Key(13, "j", "J"),
    Key(14, "k", "K"),
    Key(15, "l", "L"),
    Key(16, "m", "M"),
    Key(17, "n", "N"),
    Key(18, "o", "O"),
    Key(19, "p", "P"),
    Key(20, "q", "Q"),
    Key(21, "r", "R"),
    Key(22, "s", "S"),
    Key(23, "t", "T"),
    Key(24, "u", "U"),
    Key(25, "v", "V"),
    Key(26, "w", "W"),
    Key(27, "x", "X"),
    Key(28, "y", "Y"),
    Key(29, "z", "Z"),
    Key(30, "1", "1"),
    Key(31, "2", "2"),
    Key(32, "3", "3"),
    Key(33, "4", "4"),
    Key(34, "5", "5"),
    Key(35, "6", "6"),
    Key(36, "7", "7"),
    Key(37, "8", "8"),
    Key(38, "9", "9"),
    Key(39, "0", "0"),
    Key(40, "return", "Enter"),
    Key(41, "escape", "Esc"),
    Key(42, "backspace", "Backspace"),
    Key(43, "tab", "Tab"),
    Key(44, "space", "Space"),
    Key(45, "-", "-"),
    Key(46, "=", "="),
    Key(47, "[", "["),
    Key(48, "]", "]"),
    Key(51, ";", ";"),
    Key(52, "'", "'"),
    Key(54, ",", ","),
    Key(55, ".", "."),
    Key(56, "/", "/"),
    Key(58, "f1", "F1"),
    Key(59, "f2", "F2"),
    Key(60, "f3", "F3"),
    Key(61, "f4", "F4"),
    Key(62, "f5", "F5"),
    Key(63, "f6", "F6"),
    Key(64, "f7", "F7"),
    Key(65, "f8", "F8"),
    Key(66, "f9", "F9"),
    Key(67, "f10", "F10"),
    Key(68, "f11", "F11"),
    Key(69, "f12", "F12"),
    Key(73, "insert", "Insert"),
    Key(74, "home", "Home"),
    Key(75, "page up", "Page Up"),
    Key(76, "delete", "Delete"),
    Key(77, "end", "End"),
    Key(78, "page down", "Page Down"),
    Key(224, "left ctrl", "left Ctrl"),
    Key(225, "left shift", "left Shift"),
    Key(226, "left alt", "left Alt"),
    Key(228, "right ctrl", "right Ctrl"),
    Key(229, "right shift", "right Shift"),
    Key(230, "right alt", "right Alt"),
    Grouped(82, "up", "arrows", "up"),
    Grouped(80, "left", "arrows", "left"),
    Grouped(79, "right", "arrows", "right"),
    Grouped(81, "down", "arrows", "down"),
    Grouped(96, "up", "numpad", "8"),
    Grouped(92, "left", "numpad", "4"),
    Grouped(94, "right", "numpad", "6"),
    Grouped(90, "down", "numpad", "2"),
    Grouped(88, "return", "numpad", "Enter"),
    Grouped(98, "space", "numpad", "0"),
    Grouped(84, "1", "numpad", "/"),
    Grouped(85, "2", "numpad", "*"),
    Grouped(86, "3", "numpad", "-"),
    Pad(PadButton::A, "pad a", "pad", "A"),
    Pad(PadButton::B, "pad b", "pad", "B"),
    Pad(PadButton::X, "pad x", "pad", "X"),
    Pad(PadButton::Y, "pad y", "pad", "Y"),
    Pad(PadButton::RightShoulder, "pad rb", "pad", "RB"),
    Pad(PadButton::LeftShoulder, "pad lb", "pad", "LB"),
    Pad(PadButton::LeftTrigger, "pad lt", "pad", "LT"),
    Pad(PadButton::Start, "pad start", "pad", "Start"),
    Pad(PadButton::Back, "escape", "pad", "Back"),
    Pad(PadButton::DpadUp, "up", "d-pad", "up"),
    Pad(PadButton::DpadLeft, "left", "d-pad", "left"),
    Pad(PadButton::DpadRight, "right", "d-pad", "right"),
    Pad(PadButton::DpadDown, "down", "d-pad", "down"),
    // The window losing the keyboard focus: down and up at once.
    KeySource{Device::Window, 0, "focus lost", "leaving the window", ""},
});

// Matches device and code together, since a pad button and a keyboard usage may have equal
// numbers. An unknown code gives an empty view.
std::string_view NameOf(Device device, int code) {
    for (const KeySource& s : kSources)
        if (s.device == device && s.code == code) return s.name;
    return {};
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const KeySource> KeySources() {
    return kSources;
}

// Different usages can give one name: 82 and 96 both give "up", so the arrow key and the numpad's
// 8 feed the same key state.
std::string_view KeyNameOfUsage(int usage) {
    return NameOf(Device::Keyboard, usage);
}

std::string_view KeyNameOfPad(PadButton button) {
    return NameOf(Device::Pad, static_cast<int>(button));
}

// The comparison is exact, so "escape" is a key name and "Escape" is not. Pad names and "focus
// lost" count too.
bool IsKeyName(std::string_view name) {
    return std::any_of(kSources.begin(), kSources.end(),
                       [name](const KeySource& s) { return s.name == name; });
}

// The keyboard is searched through before the pad, so the shared name "escape" gives Keyboard
// although the pad's Back has it too, while "pad a" gives Pad. Window is the answer both for
// "focus lost" and for a name not in the table.
KeySource::Device DeviceOf(std::string_view name) {
    for (Device device : {Device::Keyboard, Device::Pad})
        for (const KeySource& s : kSources)
            if (s.name == name && s.device == device) return device;
    return Device::Window;
}

// An unknown name is returned as given, so that result lives only as long as the caller's string.
// "focus lost" is known but has an empty face.
std::string_view FaceOf(std::string_view name) {
    const KeySource* found = nullptr;
    for (const KeySource& s : kSources) {
        if (s.name != name) continue;
        // An ungrouped keyboard key wins at once: "return" gives "Enter" from the main key, and
        // "1" gives "1" rather than the numpad's "/".
        if (s.device == Device::Keyboard && s.group.empty()) return s.face;
        // Otherwise the first match stands until a pad entry replaces it. For "up" the arrow entry
        // is kept over the numpad's "8", then gives way to the d-pad's "up".
        if (!found || (found->device != Device::Pad && s.device == Device::Pad)) found = &s;
    }
    return found ? found->face : name;
}

// Lists every key that produces the names, by group. "w" and "up" give "W, arrows up, numpad 8,
// d-pad up". Unknown names add nothing, and no names give an empty text.
std::string DescribeKeys(std::span<const std::string_view> names) {
    struct Group {
        std::string_view name;
        std::vector<std::string_view> faces;
    };
    // A vector with linear search keeps groups in the order they are first met, which is the order
    // of the text.
    std::vector<Group> groups;
    for (std::string_view name : names) {
        for (const KeySource& s : kSources) {
            if (s.name != name) continue;
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const Group& g) { return g.name == s.group; });
            if (group == groups.end()) group = groups.insert(groups.end(), Group{s.group, {}});
            // Skipping repeats keeps a name given twice from showing twice, and keeps the face
            // count comparable with the group's size below. That comparison needs the faces within
            // a named group to be distinct in the table.
            if (std::find(group->faces.begin(), group->faces.end(), s.face) == group->faces.end())
                group->faces.push_back(s.face);
        }
    }
    std::string text;
    for (const Group& g : groups) {
        const auto inGroup = std::count_if(kSources.begin(), kSources.end(),
                                           [&](const KeySource& s) { return s.group == g.name; });
        // A fully covered group is named without its faces. The four directions cover "arrows" and
        // "d-pad" but only four of the numpad's nine entries, so up, left, down, right reads
        // "arrows, numpad 8 4 2 6, d-pad". "focus lost" is alone in its group and reads "leaving
        // the window".
        const bool whole = !g.name.empty() && static_cast<size_t>(inGroup) == g.faces.size();
        if (!text.empty()) text += ", ";
        std::string part(whole ? g.name : g.name.empty() ? "" : std::string(g.name) + " ");
        if (!whole)
            for (size_t i = 0; i < g.faces.size(); ++i)
                part += (i > 0 ? " " : "") + std::string(g.faces[i]);
        text += part;
    }
    return text;
}

}  // namespace engine
