#pragma once
#include <span>
#include <string>
#include <string_view>

// The one table of the key names engine::Input is fed, and of the physical keys and buttons
// behind each: the window feeds keys through it, the automation driver accepts exactly its
// names, and the controls screen writes a binding's keys from it.
namespace engine {

// Gamepad buttons by their place on a standard pad.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    RightShoulder,
    LeftShoulder,
    LeftTrigger,  // an axis on most pads, fed as a button once pulled halfway
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

struct KeySource {
    enum class Device { Keyboard, Pad, Window };
    Device device;
    // Keyboard: the key's USB HID usage (keyboard page), i.e. its place on the keyboard, so
    // WASD and the digit row stay put on any layout. Pad: a PadButton. Window: unused.
    int code;
    std::string_view name;  // what engine::Input reads
    // How the controls screen writes it: keys of one group ("numpad", "pad", "arrows") are
    // written as the group's name and their faces ("numpad 8 4 6 2"), or the group's name
    // alone when every key of the group is listed ("arrows").
    std::string_view group;
    std::string_view face;
};

std::span<const KeySource> KeySources();

// The name a keyboard key feeds, by HID usage; empty for keys the game has no name for.
std::string_view KeyNameOfUsage(int usage);
std::string_view KeyNameOfPad(PadButton button);
// A name some key, button or window event feeds ("escape", "pad a", "focus lost", "f3").
bool IsKeyName(std::string_view name);

// Keyboard when a key feeds `name`, else Pad when a pad button does, else Window.
KeySource::Device DeviceOf(std::string_view name);
// One key as a hint writes it: its face on the keyboard ("Space", "P"), else on the pad ("A",
// "Start").
std::string_view FaceOf(std::string_view name);

// The keys and buttons that feed `names`, grouped as the controls screen shows them:
// {"space", "pad a"} → "Space, numpad 0, pad A".
std::string DescribeKeys(std::span<const std::string_view> names);

}  // namespace engine
