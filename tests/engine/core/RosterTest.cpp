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
    bool live = true;
    bool IsLive() const { return live; }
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

// The runtime's frame list visits components whose OnFrame spawns, removes and re-enables
// others: a visit must reach each member there at its start exactly once, in order, skip
// those that leave meanwhile, and leave those that join for the next visit, even when a
// join finds the list mostly holes.
TEST(Roster, MembersJoiningAndLeavingDuringAVisit) {
    Roster<Member> roster;
    std::vector<Member> members(200);
    for (size_t i = 0; i < members.size(); ++i) {
        members[i].name = std::to_string(i);
        roster.Join(members[i]);
    }
    for (size_t i = 0; i < 150; ++i) roster.Leave(members[i]);  // mostly holes
    members[199].live = false;
    Member joined{"joined"};

    std::vector<std::string> seen;
    roster.ForEachLive([&](Member& m) {
        seen.push_back(m.name);
        if (m.name == "150") {
            roster.Join(joined);
            roster.Leave(members[152]);  // not reached yet: skipped
            roster.Leave(members[150]);  // itself: the visit goes on
        }
    });
    std::vector<std::string> expected;
    for (int i = 150; i < 199; ++i)
        if (i != 152) expected.push_back(std::to_string(i));
    EXPECT_EQ(seen, expected);

    members[199].live = true;
    seen.clear();
    roster.ForEachLive([&](Member& m) { seen.push_back(m.name); });
    ASSERT_EQ(seen.size(), 49u);
    EXPECT_EQ(seen.front(), "151");
    EXPECT_EQ(seen[seen.size() - 2], "199");
    EXPECT_EQ(seen.back(), "joined") << "a member joining in a visit comes last, next time";
    EXPECT_EQ(roster.Count(), 49u);
}

}  // namespace
