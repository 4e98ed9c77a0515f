/*
 * Checks world placement in a small object tree, how it survives reparenting, and which parents
 * are refused. The fixture gives A a move, a quarter turn and a scale of 2, so an error in the
 * order of scale, rotation and translation shows up in the numbers. Local fields are written
 * directly, so world reads must notice changes that no setter announced.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Runtime.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& seen, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(seen, expected, kEps)))
        << "(" << seen.x << ", " << seen.y << ", " << seen.z << ") expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}
// Same orientation: q and -q are one rotation.
void ExpectSameRotation(const glm::quat& seen, const glm::quat& expected) {
    // The dot product of equal unit quaternions is 1, and of q and -q it is -1, hence the absolute
    // value.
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
        a->localPosition = {10, 0, 0};
        a->localRotation = SceneObject::FromEuler(0, 90, 0);  // +z goes to +x
        a->localScale = glm::vec3(2.f);
        b->localPosition = {0, 0, 1};
        c->localPosition = {0, 1, 0};
    }
};

TEST_F(Placement, WorldPlacementFollowsEveryChangeUpTheChain) {
    ExpectNear(b->Position(), {12, 0, 0});
    // Within A, C sits at (0, 1, 1). Scaled by 2 that is (0, 2, 2), turned it is (2, 2, 0), and
    // moved by A's position it is (12, 2, 0).
    ExpectNear(c->Position(), {12, 2, 0});
    ExpectNear(c->Forward(), {1, 0, 0});

    // Written straight into the fields, between reads that cached the old placement.
    a->localPosition.y = 5;
    ExpectNear(c->Position(), {12, 7, 0});
    a->localRotation = glm::quat(1, 0, 0, 0);
    ExpectNear(c->Position(), {10, 7, 2});
    ExpectNear(c->Forward(), {0, 0, 1});
    a->localScale = glm::vec3(1.f);
    ExpectNear(c->LossyScale(), {1, 1, 1});
    b->localPosition = {0, 0, 3};
    ExpectNear(c->Position(), {10, 6, 3});
    c->SetPosition({0, 0, 0});
    // B is at (10, 5, 3) in the world with no turn and scale 1, so reaching the origin takes
    // exactly the opposite offset.
    ExpectNear(c->localPosition, {-10, -5, -3});
    ExpectNear(c->WorldMatrix()[3], {0, 0, 0});
}

TEST_F(Placement, ReparentingKeepsWorldPlacementUnlessToldNot) {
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
    // With no parent the object is a root, so its bare name is now its full path.
    EXPECT_EQ(runtime.Find("C"), c);

    const glm::vec3 local = b->localPosition;
    b->SetParent(d, false);  // the local placement is kept instead: it moves with d
    ExpectNear(b->localPosition, local);
    // Half of (0, 0, 1) turned by -45 degrees is about (-0.354, 0, 0.354), which puts B near
    // (-4.354, 1, 2.354).
    ExpectNear(b->Position(), d->Position() + d->Rotation() * (0.5f * local));
}

TEST_F(Placement, AnObjectCannotGoUnderItselfOrItsDescendant) {
    const glm::vec3 where = c->Position();
    // Either call would close a loop, and walks up the parents would never end. Both are refused
    // with an error and leave the tree and placements as they were.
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

}  // namespace
