#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/input/KeyNames.h"

namespace {

// Keys of one group are written together; a group listed whole is written by its name.
TEST(KeyNames, DescribeGroupsTheKeysThatFeedEachName) {
    const struct {
        std::vector<std::string_view> names;
        const char* text;
    } cases[] = {
        {{"space", "pad a"}, "Space, numpad 0, pad A"},
        {{"w", "a", "s", "d"}, "W A S D"},
        {{"up", "left", "down", "right"}, "arrows, numpad 8 4 2 6, d-pad"},
        {{"up"}, "arrows up, numpad 8, d-pad up"},
        {{"p", "focus lost"}, "P, leaving the window"},
        {{"pad x", "pad start", "pad rb"}, "pad X Start RB"},
        {{"f3", "f3"}, "F3"},
        {{"no such key"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::DescribeKeys(c.names), c.text) << c.text;
}

TEST(KeyNames, NamesAreLookedUpByPlace) {
    EXPECT_EQ(engine::KeyNameOfUsage(26), "w");
    EXPECT_EQ(engine::KeyNameOfUsage(98), "space");  // numpad 0 attacks
    EXPECT_EQ(engine::KeyNameOfUsage(57), "");       // caps lock has no name
    EXPECT_EQ(engine::KeyNameOfPad(engine::PadButton::Start), "pad start");
    EXPECT_EQ(engine::KeyNameOfPad(engine::PadButton::Back), "escape");  // the back key
    EXPECT_TRUE(engine::IsKeyName("page up"));
    EXPECT_FALSE(engine::IsKeyName("pageup"));
    EXPECT_FALSE(engine::IsKeyName("Escape"));
}

// A hint writes a key by its own face, the pad's by the button's; a name the keyboard feeds is
// the keyboard's, even when a pad button feeds it too.
TEST(KeyNames, FacesAndDevicesOfNames) {
    using Device = engine::KeySource::Device;
    const struct {
        std::string_view name;
        std::string_view face;
        Device device;
    } cases[] = {
        {"space", "Space", Device::Keyboard}, {"up", "up", Device::Keyboard},
        {"escape", "Esc", Device::Keyboard},  {"pad start", "Start", Device::Pad},
        {"pad lt", "LT", Device::Pad},        {"focus lost", "", Device::Window},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FaceOf(c.name), c.face) << c.name;
        EXPECT_EQ(engine::DeviceOf(c.name), c.device) << c.name;
    }
}

}  // namespace
