#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Roster.h"

using engine::Roster;

namespace {

struct Member {
    std::string name;
    uint32_t rosterSlot_ = UINT32_MAX;
    bool IsLive() const { return true; }
};

std::vector<std::string> Visit(Roster<Member>& roster) {
    std::vector<std::string> seen;
    roster.ForEachLive([&](Member& m) { seen.push_back(m.name); });
    return seen;
}

// Without a window nobody visits the renderer's lists: members coming and going for hours
// must not leave a hole each behind, and packing on the way must keep every slot right.
TEST(Roster, ChurnWithoutVisitsStaysBoundedAndKeepsOrder) {
    Roster<Member> roster;
    Member stays{"stays"}, early{"early"}, late{"late"};
    std::vector<Member> passing(6);
    roster.Join(early);
    roster.Join(stays);
    for (int round = 0; round < 10000; ++round) {
        for (Member& m : passing) roster.Join(m);
        for (Member& m : passing) roster.Leave(m);
    }
    roster.Join(late);
    EXPECT_LT(roster.Size(), 200u) << "left members keep their holes";

    // A slot renumbered by a pack must still point at its own member.
    roster.Leave(early);
    EXPECT_EQ(Visit(roster), (std::vector<std::string>{"stays", "late"}));
    roster.Leave(late);
    EXPECT_EQ(Visit(roster), (std::vector<std::string>{"stays"}));
    EXPECT_EQ(roster.Size(), 1u);
}

}  // namespace
