#include "engine/input/KeyNames.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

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
        {{"p", "focus lost"}, "P, pad Start, leaving the window"},
        {{"f3", "f3"}, "F3"},
        {{"no such key"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::DescribeKeys(c.names), c.text) << c.text;
}

TEST(KeyNames, NamesAreLookedUpByPlace) {
    EXPECT_EQ(engine::KeyNameOfUsage(26), "w");
    EXPECT_EQ(engine::KeyNameOfUsage(98), "space");  // numpad 0 attacks
    EXPECT_EQ(engine::KeyNameOfUsage(57), "");       // caps lock has no name
    EXPECT_EQ(engine::KeyNameOfPad(engine::PadButton::Start), "p");
    EXPECT_TRUE(engine::IsKeyName("page up"));
    EXPECT_FALSE(engine::IsKeyName("pageup"));
    EXPECT_FALSE(engine::IsKeyName("Escape"));
}

}  // namespace
