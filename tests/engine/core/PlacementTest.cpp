/*
 * Checks that world positions, rotations and scales derived through a parent chain stay right
 * after fields are written directly, after objects change parent, and inside a running frame.
 * Expected values are worked out by hand from local placements, so changing one number in a setup
 * shifts the checks after it. Within a test the steps build on each other: each check sees the
 * placement left by the writes before it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Absolute tolerance for each component, wide enough for the rounding that quaternion rotation
// brings at coordinates of about ten units.
constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& seen, const glm::vec3& expected) {
    // epsilonEqual compares each axis separately and all() joins the three results, so one axis
    // that is off fails the check; the message then prints both vectors whole.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(seen, expected, kEps)))
        << "(" << seen.x << ", " << seen.y << ", " << seen.z << ") expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}
// Same orientation: q and -q are one rotation.
void ExpectSameRotation(const glm::quat& seen, const glm::quat& expected) {
    // For unit quaternions the dot product is 1 or -1 when they describe the same rotation, so its
    // absolute value is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(seen, expected)), 1.f, kEps);
}

class Placement : public testing_support::SceneFixture {
  protected:
    SceneObject* a = nullptr;  // A/B/C, and D apart
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
    SceneObject* d = nullptr;
    Placement() {
        Load([this](Scene& s) {
            a = &s.CreateObject("A");
            b = &a->AddChild("B");
            c = &b->AddChild("C");
            d = &s.CreateObject("D");
        });
        // World values follow from scaling, then rotating, then moving: B's local (0, 0, 1)
        // becomes (0, 0, 2), turns to (2, 0, 0) and lands at (12, 0, 0).
        a->localPosition = {10, 0, 0};
        a->localRotation = SceneObject::FromEuler(0, 90, 0);  // +z goes to +x
        a->localScale = glm::vec3(2.f);
        b->localPosition = {0, 0, 1};
        c->localPosition = {0, 1, 0};
    }
};

TEST_F(Placement, WorldPlacementFollowsEveryChangeUpTheChain) {
    ExpectNear(b->Position(), {12, 0, 0});
    ExpectNear(c->Position(), {12, 2, 0});
    ExpectNear(c->Forward(), {1, 0, 0});

    // Written straight into the fields, between reads that cached the old placement.
    a->localPosition.y = 5;
    ExpectNear(c->Position(), {12, 7, 0});
    // glm takes w first, so this is the identity rotation. B's offset of 2 now points along +z
    // instead of +x, which moves C from (12, 7, 0) to (10, 7, 2).
    a->localRotation = glm::quat(1, 0, 0, 0);
    ExpectNear(c->Position(), {10, 7, 2});
    ExpectNear(c->Forward(), {0, 0, 1});
    a->localScale = glm::vec3(1.f);
    ExpectNear(c->LossyScale(), {1, 1, 1});
    b->localPosition = {0, 0, 3};
    ExpectNear(c->Position(), {10, 6, 3});
    // Setting a world position writes the local one: with A at (10, 5, 0), B 3 further along z and
    // no rotation or scale left, C needs (-10, -5, -3) to reach the origin.
    c->SetPosition({0, 0, 0});
    ExpectNear(c->localPosition, {-10, -5, -3});
    ExpectNear(c->WorldMatrix()[3], {0, 0, 0});
}

TEST_F(Placement, ReparentingKeepsWorldPlacementUnlessToldNot) {
    // D is moved, turned and scaled so that C's local placement has to change on all three counts
    // for its world placement to hold.
    d->localPosition = {-4, 1, 2};
    d->localRotation = SceneObject::FromEuler(0, -45, 0);
    d->localScale = glm::vec3(0.5f);
    const glm::vec3 where = c->Position();
    const glm::quat facing = c->Rotation();

    c->SetParent(d);
    EXPECT_EQ(c->Parent(), d);
    ExpectNear(c->Position(), where);
    ExpectSameRotation(c->Rotation(), facing);
    c->SetParent(nullptr);
    ExpectNear(c->Position(), where);
    ExpectSameRotation(c->Rotation(), facing);
    // As a root, C is found by its bare name.
    EXPECT_EQ(runtime.Find("C"), c);

    const glm::vec3 local = b->localPosition;
    b->SetParent(d, false);  // the local placement is kept instead: it moves with d
    ExpectNear(b->localPosition, local);
    // Half of the local offset, since D's scale is 0.5, turned by D's rotation and added to its
    // position.
    ExpectNear(b->Position(), d->Position() + d->Rotation() * (0.5f * local));
}

TEST_F(Placement, AnObjectCannotGoUnderItselfOrItsDescendant) {
    const glm::vec3 where = c->Position();
    // Either call would close a loop in the parent chain. Both are refused and logged, and the
    // hierarchy stays as it was; an object counts as its own descendant here.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(c->Parent(), b);
    ExpectNear(c->Position(), where);
    EXPECT_TRUE(log.Contains("error: A cannot go under A/B/C, its own descendant"));
    EXPECT_TRUE(log.Contains("error: A cannot go under A, its own descendant"));
    EXPECT_EQ(runtime.Find("A/B/C"), c);
}

// Within one frame: one component reads where a point on its object is (so it is cached),
// then knocks the object back; a later component drops a coin at that point and at the
// object. Both drops land where the object stands now, not where it stood at the read.
struct KnockBack : Component {
    SceneObject* point = nullptr;
    glm::vec3 seenBefore{0.f};
    void OnFrame() override {
        seenBefore = point->Position();
        // Forward has unit length even though the enemy is scaled by 2, so the step is exactly two
        // world units: from x = 4 to x = 2.
        Object().SetPosition(Object().Position() - Object().Forward() * 2.f);
    }
};
struct DropCoins : Component {
    SceneObject* from = nullptr;
    SceneObject* point = nullptr;
    void OnFrame() override {
        // The point's coin is spawned before the object's, and the test reads them back from the
        // roots in that order.
        Engine().Spawn("Coin", point->Position(), glm::quat(1, 0, 0, 0));
        Engine().Spawn("Coin", from->Position(), glm::quat(1, 0, 0, 0));
    }
};

class PlacementInAFrame : public testing_support::SceneFixture {};

TEST_F(PlacementInAFrame, APositionSetMidFrameIsReadFreshByWhatRunsAfter) {
    KnockBack* knock = nullptr;
    SceneObject* enemy = nullptr;
    SceneObject* point = nullptr;
    Load([&](Scene& s) {
        s.DefineTemplate("Coin", [](SceneObject&) {});
        enemy = &s.CreateObject("Enemy");
        enemy->localPosition = {4, 0, 0};
        enemy->localRotation = SceneObject::FromEuler(0, 90, 0);  // facing +x
        enemy->localScale = glm::vec3(2.f);
        point = &enemy->AddChild("Body").AddChild("DeadPoint");
        point->localPosition = {0, 0.5f, 1};
        // The enemy gets its component before the dropper does, and the expected values rely on
        // KnockBack running first in the frame.
        knock = &enemy->Add<KnockBack>();
        knock->point = point;
        auto& drop = s.CreateObject("Dropper").Add<DropCoins>();
        drop.from = enemy;
        drop.point = point;
    });
    Frames(1);
    // Local (0, 0.5, 1) scaled by 2 is (0, 1, 2), turned to (2, 1, 0) and added to (4, 0, 0).
    // After the knock the same point lies at (4, 1, 0).
    ExpectNear(knock->seenBefore, {6, 1, 0});
    ExpectNear(enemy->Position(), {2, 0, 0});
    std::vector<SceneObject*> coins;
    for (const auto& root : runtime.ActiveScene()->Roots())
        if (root->name == "Coin") coins.push_back(root.get());
    ASSERT_EQ(coins.size(), 2u);
    ExpectNear(coins[0]->Position(), {4, 1, 0});
    ExpectNear(coins[1]->Position(), {2, 0, 0});
}

}  // namespace
