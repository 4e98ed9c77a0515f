/*
 * Checks which volumes a sphere query on the collision world returns, and in what order. A scene
 * is built through Load, changed through its objects, brought into the world by a frame or by
 * SyncTransforms, and then probed with a sphere whose hits are compared by object name. The
 * expected places are worked out by hand from position, rotation, scale and shape fields. The two
 * table tests at the end build a fresh Runtime per row instead, so that one shape is alone in its
 * world: the first probes just inside and just outside the surface, the second compares world
 * bounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Volume.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class Overlap : public testing_support::SceneFixture {
  protected:
    CollisionWorld& World() { return runtime.GetService<CollisionWorld>(); }

    // Turns the hits into object names in the order the world returned them. Nothing is sorted
    // here, so comparing with a Names list checks the order as well as the set.
    std::vector<std::string> Hits(glm::vec3 centre, float radius,
                                  uint32_t mask = CollisionWorld::kAllLayers) {
        std::vector<std::string> names;
        for (Volume* v : World().OverlapSphere(centre, radius, mask))
            names.push_back(v->Object().name);
        return names;
    }
    // The lookup is dereferenced unchecked, so the path must name an object of the scene. Inactive
    // ones are included because tests switch objects back on through it.
    SceneObject& Obj(const std::string& path) { return *runtime.FindIncludingInactive(path); }
};

using Names = std::vector<std::string>;

TEST_F(Overlap, ResultsComeInCreationOrderWhateverTheOrderOfJoining) {
    Load([](Scene& s) {
        s.CreateObject("a").Add<SphereVolume>().SetEnabled(false);  // joins last, created first
        s.CreateObject("b").Add<BoxVolume>();
        s.CreateObject("c").Add<CapsuleVolume>();
        s.CreateObject("far").Add<SphereVolume>().SetEnabled(false);
        // The last root is the object just created, "far". At x = 50 a query of radius 1 about the
        // origin can't reach it, enabled or not.
        s.Roots().back()->localPosition = {50, 0, 0};
    });
    EXPECT_EQ(Hits({0, 0, 0}, 1.f), (Names{"b", "c"}));

    Obj("a").Get<Volume>()->SetEnabled(true);
    Obj("c").Get<Volume>()->SetEnabled(false);
    Obj("c").Get<Volume>()->SetEnabled(true);  // rejoins in another slot
    runtime.ActiveScene()->CreateObject("d").Add<SphereVolume>();
    Obj("far").Get<Volume>()->SetEnabled(true);
    EXPECT_EQ(Hits({0, 0, 0}, 1.f), (Names{"a", "b", "c", "d"}));
    // Counts a, b, c, d and far: a volume out of the query's reach is still in the world.
    EXPECT_EQ(World().VolumeCount(), 5u);
}

TEST_F(Overlap, LayerMaskSelectsByTheObjectsLayerAndTriggersAreReported) {
    Load([](Scene& s) {
        // Layers 0 and 31 are the lowest and highest bits of the 32-bit mask, where a slip in a
        // shift or a sign would show.
        for (int layer : {0, 3, 31}) {
            SceneObject& o = s.CreateObject("L" + std::to_string(layer));
            o.layer = layer;
            o.Add<SphereVolume>();
        }
        SceneObject& t = s.CreateObject("trigger");
        t.layer = 3;
        t.Add<BoxVolume>().isTrigger = true;
    });
    EXPECT_EQ(Hits({0, 0, 0}, 1.f, 1u << 3), (Names{"L3", "trigger"}));
    // The shift binds tighter than the bar, so this mask has bits 31 and 0 set.
    EXPECT_EQ(Hits({0, 0, 0}, 1.f, 1u << 31 | 1u), (Names{"L0", "L31"}));
    EXPECT_EQ(Hits({0, 0, 0}, 1.f, ~(1u << 3)), (Names{"L0", "L31"}));
    EXPECT_TRUE(Hits({0, 0, 0}, 1.f, 0u).empty());

    // The layer is read at query time: a dead body moved to another layer drops out.
    Obj("L3").layer = 5;
    EXPECT_EQ(Hits({0, 0, 0}, 1.f, 1u << 3), (Names{"trigger"}));

    const auto hits = World().OverlapSphere({0, 0, 0}, 1.f, 1u << 3);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0]->isTrigger);
}

TEST_F(Overlap, ZeroOrNegativeRadiusFindsNothingEvenInsideAVolume) {
    Load([](Scene& s) { s.CreateObject("box").Add<BoxVolume>().size = {10, 10, 10}; });
    // Shows first that the box can be found: it spans -5 to 5 about the probe's centre, so the
    // empty results below come from the radius alone.
    EXPECT_EQ(Hits({0, 0, 0}, 0.01f), (Names{"box"}));
    for (float r : {0.f, -1.f, -0.0f}) EXPECT_TRUE(Hits({0, 0, 0}, r).empty()) << r;
}

TEST_F(Overlap, DisabledVolumesAndInactiveObjectsAreNotFound) {
    Load([](Scene& s) {
        s.CreateObject("disabled").Add<SphereVolume>().SetEnabled(false);
        s.CreateObject("inactive").Add<SphereVolume>();
        s.Roots().back()->SetActive(false);
        SceneObject& parent = s.CreateObject("parent");
        parent.AddChild("child").Add<SphereVolume>();
        s.CreateObject("solid").Add<SphereVolume>();
    });
    EXPECT_EQ(Hits({0, 0, 0}, 1.f), (Names{"child", "solid"}));

    Obj("parent").SetActive(false);
    Obj("solid").Get<Volume>()->SetEnabled(false);
    EXPECT_TRUE(Hits({0, 0, 0}, 1.f).empty());
    // Four volumes exist but none is in the world: two are disabled themselves, one is on an
    // inactive object and one is under an inactive parent.
    EXPECT_EQ(World().VolumeCount(), 0u);

    Obj("parent").SetActive(true);
    Obj("inactive").SetActive(true);  // created only now, so it comes last
    // The child keeps its earlier place after going off and on again, because its volume had been
    // live before.
    EXPECT_EQ(Hits({0, 0, 0}, 1.f), (Names{"child", "inactive"}));
}

TEST_F(Overlap, VolumesFollowTheirObjectsAndParents) {
    Load([](Scene& s) {
        SceneObject& rig = s.CreateObject("rig");
        SceneObject& arm = rig.AddChild("arm");
        arm.localPosition = {2, 0, 0};
        arm.Add<SphereVolume>().radius = 0.25f;
        SceneObject& offset = s.CreateObject("offset");
        offset.Add<SphereVolume>().center = {0, 0, 3};
    });
    EXPECT_EQ(Hits({2, 0, 0}, 0.1f), (Names{"arm"}));
    EXPECT_EQ(Hits({0, 0, 3}, 0.1f), (Names{"offset"}));

    // Turning the parent 90 degrees about up carries the child from +x to -z.
    Obj("rig").localPosition = {10, 0, 0};
    // The arm's offset (2, 0, 0) becomes (0, 0, -2), which with the rig at x = 10 gives (10, 0,
    // -2). The other sphere's centre (0, 0, 3) becomes (3, 0, 0) by the same turn.
    Obj("rig").localRotation = SceneObject::FromEuler(0, 90, 0);
    Obj("offset").localRotation = SceneObject::FromEuler(0, 90, 0);  // the centre turns too
    Frames(1);
    EXPECT_TRUE(Hits({2, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Hits({10, 0, -2}, 0.1f), (Names{"arm"}));
    EXPECT_EQ(Hits({3, 0, 0}, 0.1f), (Names{"offset"}));

    // Within one frame a move shows after an explicit sync.
    Obj("rig").localPosition = {20, 0, 0};
    // No frame runs between the move and the query, so this call has to carry the rig's new place
    // down to the arm.
    World().SyncTransforms();
    EXPECT_EQ(Hits({20, 0, -2}, 0.1f), (Names{"arm"}));
}

TEST_F(Overlap, ShapeFieldsChangedAtRunTimeAreSeenAfterTheNextSync) {
    Load([](Scene& s) { s.CreateObject("grow").Add<SphereVolume>().radius = 0.5f; });
    // The sphere ends at x = 0.5 and the probe reaches in to 1.4, so they are apart. With a radius
    // of 2 the probe lies wholly inside.
    EXPECT_TRUE(Hits({1.5f, 0, 0}, 0.1f).empty());
    Obj("grow").Get<SphereVolume>()->radius = 2.f;
    Frames(1);
    EXPECT_EQ(Hits({1.5f, 0, 0}, 0.1f), (Names{"grow"}));
}

// One change after another, each read by an explicit sync within the frame: the volume is
// found at its new place and no longer at the old one; volumes left alone stay where they were.
TEST_F(Overlap, EveryChangeOfPlaceOrShapeIsSeenAtTheNextSync) {
    // The child starts at x = 1 + 1 = 2, two levels below its root, so that changes made above it
    // have to be passed down. The crate and the post stand clear of the probes meant for the
    // child.
    Load([](Scene& s) {
        SceneObject& parent = s.CreateObject("grand").AddChild("parent");
        parent.localPosition = {1, 0, 0};
        SceneObject& child = parent.AddChild("child");
        child.localPosition = {1, 0, 0};
        child.Add<SphereVolume>().radius = 0.25f;
        s.CreateObject("crate").localPosition = {0, 0, 5};
        s.Roots().back()->Add<BoxVolume>();
        s.CreateObject("post").localPosition = {0, 0, -5};
        s.Roots().back()->Add<CapsuleVolume>();
    });
    // One change and what must hold after it. placedAgain is the count SyncTransforms must return,
    // which catches a volume placed needlessly as well as one missed.
    struct Case {
        const char* name;
        std::function<void()> change;
        glm::vec3 now;    // a probe of radius 0.1 that finds it
        glm::vec3 empty;  // and one that finds nothing (where it was, when it moved)
        const char* found;
        size_t placedAgain;
    };
    // The rows build on one another, so their order matters. The child goes from x = 2 to 12, then
    // to (11, 0, -1) as its parent turns, then to (11, 0, -3) as the parent's scale of 3 stretches
    // its offset. That scale also takes its radius from 0.25 to 0.75, which is why a probe at z =
    // -3.6 touches it.
    const Case cases[] = {
        {"nothing moves", [] {}, {2, 0, 0}, {2, 0, 0.5f}, "child", 0u},
        {"the grandparent moves",
         [&] {
             Obj("grand").localPosition = {10, 0, 0};
         },
         {12, 0, 0},
         {2, 0, 0},
         "child",
         1u},
        {"the parent turns",
         [&] { Obj("grand/parent").localRotation = SceneObject::FromEuler(0, 90, 0); },
         {11, 0, -1},
         {12, 0, 0},
         "child",
         1u},
        {"the parent grows",
         [&] { Obj("grand/parent").localScale = glm::vec3(3.f); },
         {11, 0, -3.6f},
         {11, 0, -1},
         "child",
         1u},
        {"the centre moves",
         [&] {
             // The centre is in the child's own space: scaled by 3 and turned 90 degrees it
             // becomes (3, 0, 0), and from (11, 0, -3) that leads to (14, 0, -3).
             Obj("grand/parent/child").Get<Volume>()->center = {0, 0, 1};
         },
         {14, 0, -3},
         {11, 0, -3.6f},
         "child",
         1u},
        {"a box grows",
         [&] {
             // Half of 4 puts the face at z = 7, between the probes at 6.9 and 7.5. The last row's
             // turn brings a vertical edge to x = 2 * sqrt(2), about 2.83, so 2.7 is then inside,
             // while the place of the old corner is left empty.
             Obj("crate").Get<BoxVolume>()->size = {4, 4, 4};
         },
         {0, 0, 6.9f},
         {0, 0, 7.5f},
         "crate",
         1u},
        {"a capsule lengthens",
         [&] { Obj("post").Get<CapsuleVolume>()->height = 6.f; },
         {0, 2.9f, -5},
         {0, 3.5f, -5},
         "post",
         1u},
        {"a capsule widens",
         [&] { Obj("post").Get<CapsuleVolume>()->radius = 1.5f; },
         {1.4f, 0, -5},
         {2.f, 0, -5},
         "post",
         1u},
        {"a capsule lies down",
         [&] { Obj("post").localRotation = SceneObject::FromEuler(90, 0, 0); },
         {0, 0, -7.9f},
         {0, 2.9f, -5},
         "post",
         1u},
        {"a box is turned 45 degrees",
         [&] { Obj("crate").localRotation = SceneObject::FromEuler(0, 45, 0); },
         {2.7f, 0, 5},
         {2.f, 0, 6.9f},
         "crate",
         1u},
    };
    // Settles what the load itself placed, so that the first row can expect a count of 0.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Only what changed is placed again: one volume, none when nothing moved.
        EXPECT_EQ(World().SyncTransforms(), c.placedAgain);
        // For the capsule, height 6 puts the top at y = 3, radius 1.5 puts the side at x = 1.5,
        // and lying down moves an end to z = -5 - 3 = -8.
        EXPECT_EQ(Hits(c.now, 0.1f), (Names{c.found}));
        EXPECT_TRUE(Hits(c.empty, 0.1f).empty());
    }
}

// Enough volumes that queries go through the tree, and one walking by steps smaller than the
// tree's slack: wherever it has got to, it is found there and not where it was.
TEST_F(Overlap, AVolumeWalkingBySmallStepsIsFoundWhereItIs) {
    Load([](Scene& s) {
        for (int i = 0; i < 40; ++i) {
            SceneObject& o = s.CreateObject("still " + std::to_string(i));
            // The row stands 10 units to the side of the walker's path, so it fills the tree
            // without meeting a probe.
            o.localPosition = {float(i) * 3.f, 0.f, 10.f};
            o.Add<SphereVolume>().radius = 0.5f;
        }
        s.CreateObject("walker").Add<SphereVolume>().radius = 0.5f;
    });
    Frames(1);
    SceneObject& walker = Obj("walker");
    for (int step = 1; step <= 40; ++step) {
        SCOPED_TRACE(step);
        // Worked out from the step number rather than added up, so rounding doesn't pile up. The
        // walk ends at x = 2.
        walker.localPosition.x = float(step) * 0.05f;
        World().SyncTransforms();
        // Walker and probe touch at 0.5 + 0.1 = 0.6 between centres. The probe ahead is 0.55 away
        // and the one behind 0.65, so a placement two steps (0.1) old would swap the two results.
        EXPECT_EQ(Hits({walker.localPosition.x + 0.55f, 0.f, 0.f}, 0.1f), (Names{"walker"}));
        EXPECT_TRUE(Hits({walker.localPosition.x - 0.65f, 0.f, 0.f}, 0.1f).empty());
    }
}

TEST_F(Overlap, AnObjectWithANonFinitePlacementMatchesNothingAndSpoilsNothing) {
    Load([](Scene& s) {
        s.CreateObject("lost").Add<SphereVolume>();
        s.CreateObject("fine").Add<SphereVolume>();
    });
    // Ordered comparisons with NaN are false, so one such position could upset both an overlap
    // test and anything sorted by place. The neighbour must still be found.
    Obj("lost").localPosition = {std::nanf(""), 0, 0};
    Frames(1);
    EXPECT_EQ(Hits({0, 0, 0}, 1.f), (Names{"fine"}));
}

// Each shape against a query sphere of radius 0.5, just inside and just outside.
struct ShapeCase {
    const char* name;
    // Builds the shape on an object at the origin. The two points below are query centres in world
    // space.
    std::function<void(SceneObject&)> make;
    glm::vec3 inside, outside;
};

TEST_F(Overlap, EachShapeIsTestedExactlyNotByItsBox) {
    constexpr float e = 0.01f;
    const float d45 = std::sqrt(2.f);
    const std::vector<ShapeCase> cases = {
        {"scaled sphere",
         [](SceneObject& o) {
             // Radius 1 times 2 is 2, and the query's 0.5 puts the limit at x = 2.5, although x
             // itself isn't scaled.
             o.localScale = {1, 2, 1};  // the largest axis scales the radius
             o.Add<SphereVolume>().radius = 1.f;
         },
         {2.5f - e, 0, 0},
         {2.5f + e, 0, 0}},
        {"box corner region inside its bounds",
         [](SceneObject& o) {
             // The edge is at (1, 1). The inner point is 0.34 * sqrt(2) = 0.48 from it and the
             // outer one 0.36 * sqrt(2) = 0.51. A test per axis would accept the outer one too, as
             // 0.36 is below 0.5.
             o.Add<BoxVolume>().size = {2, 2, 2};
         },
         {1.f + 0.35f - e, 1.f + 0.35f - e, 0},  // 0.5 from the edge along the diagonal
         {1.36f, 1.36f, 0}},
        {"box turned 45 degrees",
         [](SceneObject& o) {
             // A half size of 1 puts a vertical edge at x = sqrt(2), so the limit is that plus the
             // query's 0.5.
             o.localRotation = SceneObject::FromEuler(0, 45, 0);
             o.Add<BoxVolume>().size = {2, 2, 2};
         },
         {d45 + 0.5f - e, 0, 0},
         {d45 + 0.5f + e, 0, 0}},
        {"box under a scaled parent",
         [](SceneObject& o) {
             // The parent doubles the child's half width from 0.5 to 1, which gives a limit of
             // 1.5.
             o.localScale = {2, 1, 1};
             o.AddChild("box").Add<BoxVolume>().size = {1, 1, 1};
         },
         {1.5f - e, 0, 0},
         {1.5f + e, 0, 0}},
        {"capsule lying along x",
         [](SceneObject& o) {
             // Half the height is 1.5, caps included, so the limit along x is 1.5 + 0.5 = 2.
             o.localRotation = SceneObject::FromEuler(0, 0, 90);
             auto& c = o.Add<CapsuleVolume>();
             c.radius = 0.5f;
             c.height = 3.f;
         },
         {2.f - e, 0, 0},
         {2.f + e, 0, 0}},
        {"capsule cap is round, not a cylinder end",
         [](SceneObject& o) {
             // The cap's centre is at y = 1.5 - 0.5 = 1, and the spheres touch at 0.5 + 0.5 = 1
             // from it. A flat-ended cylinder would still be hit by the outer point: it is 0.99
             // from the axis, within 1, and no higher than the end.
             auto& c = o.Add<CapsuleVolume>();
             c.radius = 0.5f;
             c.height = 3.f;
         },
         {0.6f, 1.3f, 0.6f},   // 0.9 from the cap's centre
         {0.7f, 1.5f, 0.7f}},  // 1.11 from it, yet inside the bounds
        {"capsule stretched by scale",
         [](SceneObject& o) {
             o.localScale = {1, 2, 1};
             o.Add<CapsuleVolume>().height = 2.f;  // 4 end to end, radius 0.5
         },
         {0, 2.5f - e, 0},
         {0, 2.5f + e, 0}},
        {"capsule shorter than its caps is a sphere",
         [](SceneObject& o) {
             // The height is less than twice the radius, so the radius decides: 1 + 0.5 = 1.5,
             // where half the height would give 1.
             auto& c = o.Add<CapsuleVolume>();
             c.radius = 1.f;
             c.height = 1.f;
         },
         {0, 1.5f - e, 0},
         {0, 1.5f + e, 0}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A runtime per row leaves one volume in the world, so the size of the result alone tells
        // hit from miss.
        Runtime rt;
        rt.AddScene("S", [&](Scene& s) { c.make(s.CreateObject("v")); });
        rt.LoadSceneNow("S");
        auto& world = rt.GetService<CollisionWorld>();
        EXPECT_EQ(world.OverlapSphere(c.inside, 0.5f, CollisionWorld::kAllLayers).size(), 1u);
        EXPECT_EQ(world.OverlapSphere(c.outside, 0.5f, CollisionWorld::kAllLayers).size(), 0u);
    }
}

// A shape and the world box expected for it. make returns the volume it added, so that the test
// can ask it for its bounds.
struct BoundsCase {
    const char* name;
    std::function<Volume&(SceneObject&)> make;
    glm::vec3 min, max;
};

TEST_F(Overlap, WorldBoundsOfTurnedScaledBoxesAndCapsules) {
    const float h = 3.f * std::sqrt(0.5f);  // 45 degrees: (1 + 2) * cos 45
    const std::vector<BoundsCase> cases = {
        {"box turned and scaled, with a centre offset",
         [](SceneObject& o) -> Volume& {
             // The half sizes are 1 along x and, after scaling, 2 along z. At 45 degrees both add
             // to the reach on either axis, about 2.12, around x = 10. The centre lifts the y
             // range from -1..1 to 0..2.
             o.localPosition = {10, 0, 0};
             o.localRotation = SceneObject::FromEuler(0, 45, 0);
             o.localScale = {1, 1, 2};
             auto& b = o.Add<BoxVolume>();
             b.size = {2, 2, 2};
             b.center = {0, 1, 0};
             return b;
         },
         {10 - h, 0, -h},
         {10 + h, 2, h}},
        {"upright capsule",
         [](SceneObject& o) -> Volume& { return o.Add<CapsuleVolume>(); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"capsule lying along x",
         [](SceneObject& o) -> Volume& {
             o.localRotation = SceneObject::FromEuler(0, 0, 90);
             auto& c = o.Add<CapsuleVolume>();
             c.height = 4.f;
             return c;
         },
         {-2, -0.5f, -0.5f},
         {2, 0.5f, 0.5f}},
        {"capsule widened by scale",
         [](SceneObject& o) -> Volume& {
             // The scale across the axis doubles the default radius of 0.5 to 1, while the height
             // of 4 keeps its y scale of 1.
             o.localScale = {2, 1, 2};
             auto& c = o.Add<CapsuleVolume>();
             c.height = 4.f;
             return c;
         },
         {-1, -2, -1},
         {1, 2, 1}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        // Filled in by the scene's builder. The volume belongs to this row's runtime, so the
        // pointer must not be used after the iteration.
        Volume* v = nullptr;
        rt.AddScene("S", [&](Scene& s) { v = &c.make(s.CreateObject("v")); });
        rt.LoadSceneNow("S");
        const Bounds b = v->WorldBounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min[i], c.min[i], 1e-4f) << "axis " << i;
            EXPECT_NEAR(b.max[i], c.max[i], 1e-4f) << "axis " << i;
        }
    }
}

}  // namespace
