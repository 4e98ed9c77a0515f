#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "app/render/PrimitiveMesh.h"

using app::MeshData;

namespace {

struct MeshCase {
    const char* name;
    MeshData mesh;
    size_t vertices;
    // Compared as three indices each, so the sphere's 48 triangles mean 144 indices.
    size_t triangles;
    glm::vec3 extent;  // bounding box size
};

// Checks every triangle: indices in range, and its winding (counter-clockwise seen from
// outside) agreeing with its vertices' normals, which on a `convex` shape must point away from
// the centre.
void ExpectWellFormed(const MeshData& m, bool convex = true) {
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[t + k], m.vertices.size());
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t / 3 << " has no area";
        for (const auto* v : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(v->normal), 1.f, 1e-4f);
            EXPECT_GT(glm::dot(face, v->normal), 0.f) << "triangle " << t / 3 << " winds inwards";
        }
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.f;
        if (convex && glm::length(centroid) > 1e-4f) {
            EXPECT_GE(glm::dot(face, centroid), 0.f) << "triangle " << t / 3 << " faces the centre";
        }
    }
}

TEST(PrimitiveMesh, ShapesAreClosedUnitSizedAndFaceOutwards) {
    // Rings repeat their first vertex to close, so 8 slices need 9 columns: the sphere has 9 * 5 =
    // 45 vertices, and 2 middle bands of 16 triangles plus 2 polar fans of 8 make 48. The coarse
    // limb is narrower in z because a six-sided ring with corners at x = ±0.5 reaches only 0.5 *
    // sin 60° = 0.433 either way.
    const MeshCase cases[] = {
        {"box", app::MakeBox(), 24, 12, {1, 1, 1}},
        // Bands at a pole are fans: one triangle a slice, not two.
        {"sphere", app::MakeSphere(8, 4), 9 * 5, 8 * 2 * 2 + 2 * 8, {1, 1, 1}},
        {"cylinder", app::MakeCylinder(8), 9 * 2 + 2 * 10, 8 * 2 + 2 * 8, {1, 1, 1}},
        {"plane", app::MakePlane(), 4, 2, {1, 0, 1}},
        {"capsule", app::MakeCapsule(2.f, 8, 3), 9 * 8, 8 * 5 * 2 + 2 * 8, {1, 2, 1}},
        {"limb", app::MakeLimb(0.5f, 8, 3), 9 * 8, 8 * 5 * 2 + 2 * 8, {1, 1, 1}},
        {"coarse limb", app::MakeLimb(0.5f, 6, 2), 7 * 6, 6 * 3 * 2 + 2 * 6, {1, 1, 0.8660254f}},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.vertices.size(), c.vertices);
        EXPECT_EQ(c.mesh.indices.size(), c.triangles * 3);
        // Started inside out, so the first vertex replaces both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : c.mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis] - lo[axis], c.extent[axis], 1e-4f) << "axis " << axis;
            // The sum of the two ends is twice the midpoint, so zero means centred on the origin.
            EXPECT_NEAR(hi[axis] + lo[axis], 0.f, 1e-4f) << "centred, axis " << axis;
        }
        ExpectWellFormed(c.mesh);
    }
}

// Every edge, by where its ends lie (seams double their vertices), is met once by an edge
// running the other way: no gap, and no triangle turned against its neighbours.
void ExpectClosed(const MeshData& m) {
    using Point = std::tuple<long, long, long>;
    auto at = [&](uint32_t i) {
        const glm::vec3 p = m.vertices[i].position * 1e4f;
        return Point{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    };
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++edges[{at(m.indices[t + k]), at(m.indices[t + (k + 1) % 3])}];
    int open = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << "of " << edges.size() << " edges";
}

// The shapes pickups and dressing are made of: not convex (a coin's hole, a bottle's neck),
// so each is checked for being closed rather than for facing away from its centre.
TEST(PrimitiveMesh, PickupShapesAreClosedFaceOutwardsAndFillTheUnitBox) {
    const struct {
        const char* name;
        MeshData mesh;
    } cases[] = {
        {"coin", app::MakeCoin(12)},       {"coarse coin", app::MakeCoin(8)},
        {"ring", app::MakeRing(12, 8)},    {"coarse ring", app::MakeRing(8, 4)},
        {"bottle", app::MakeBottle(12)},   {"rock", app::MakeRock(1)},
        {"coarse rock", app::MakeRock(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& m = c.mesh;
        ExpectWellFormed(m, false);
        ExpectClosed(m);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis] - lo[axis], 1.f, 0.02f) << "axis " << axis;
            EXPECT_NEAR(hi[axis] + lo[axis], 0.f, 0.02f) << "centred, axis " << axis;
        }
    }
    // The hole goes through: nothing of the coin lies on its axis.
    for (const auto& v : app::MakeCoin(12).vertices)
        EXPECT_GT(glm::length(glm::vec2(v.position.x, v.position.z)), 0.1f);
}

TEST(PrimitiveMesh, CapsuleFitKeepsCapsRoundAndReachesTheAskedHeight) {
    const struct {
        glm::vec3 size;
        float meshHeight;
    } cases[] = {
        {{1.f, 2.f, 1.f}, 2.f},
        {{0.8f, 2.f, 0.8f}, 2.5f},
        {{0.5f, 0.3f, 0.5f}, 1.f},  // shorter than wide: a squashed sphere
    };
    // The expected mesh height is height over width, but at least 1. For 0.8 by 2 that is 2.5, and
    // the y scale becomes 2 / 2.5 = 0.8, the same as x and z, so the caps stay round. For 0.5 by
    // 0.3 the ratio 0.6 is raised to 1 and y scales by 0.3 against 0.5 across.
    for (const auto& c : cases) {
        const app::PrimitiveFit fit = app::FitPrimitive(engine::Primitive::Capsule, c.size);
        EXPECT_FLOAT_EQ(fit.capsuleHeight, c.meshHeight);
        EXPECT_NEAR(fit.capsuleHeight * fit.scale.y, c.size.y, 1e-5f) << "overall height";
        EXPECT_FLOAT_EQ(fit.scale.x, c.size.x);
        EXPECT_FLOAT_EQ(fit.scale.z, c.size.z);
    }
    const app::PrimitiveFit box = app::FitPrimitive(engine::Primitive::Box, {2.f, 3.f, 4.f});
    EXPECT_EQ(box.scale, glm::vec3(2.f, 3.f, 4.f));
}

}  // namespace

namespace {

// A ground authored 0 high must still be lit from above, and mirrored objects keep their
// normals pointing out.
TEST(PrimitiveMesh, NormalsStayOutwardAndDefinedUnderAnyScale) {
    const struct {
        const char* name;
        glm::vec3 scale;
        glm::vec3 normal, expected;
    } cases[] = {
        {"uniform", {2, 2, 2}, {0, 1, 0}, {0, 1, 0}},
        {"stretched", {4, 1, 1}, {1, 1, 0}, glm::normalize(glm::vec3(0.25f, 1, 0))},
        {"flat", {60, 0, 60}, {0, 1, 0}, {0, 1, 0}},
        {"mirrored", {-1, 1, 1}, {1, 0, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale applies first and the turn after it, so the expected normal below is only
        // turned. Normals scale by the inverse: stretching x by 4 takes (1, 1, 0) to the direction
        // of (0.25, 1, 0).
        const glm::mat4 model = glm::scale(glm::rotate(glm::mat4(1.f), 0.7f, {0, 1, 0}), c.scale);
        const glm::vec3 world = app::NormalMatrix(model) * c.normal;
        // A zero vector could not be normalized below; the flat case is the one that has no
        // ordinary inverse to take.
        ASSERT_GT(glm::length(world), 1e-6f);
        const glm::vec3 expected =
            glm::mat3(glm::rotate(glm::mat4(1.f), 0.7f, {0, 1, 0})) * c.expected;
        const glm::vec3 got = glm::normalize(world);
        EXPECT_NEAR(got.x, expected.x, 1e-5f);
        EXPECT_NEAR(got.y, expected.y, 1e-5f);
        EXPECT_NEAR(got.z, expected.z, 1e-5f);
    }
    const app::PrimitiveFit ground = app::FitPrimitive(engine::Primitive::Plane, {60, 0, 60});
    EXPECT_EQ(ground.scale, glm::vec3(60, 1, 60)) << "a plane's height is not its business";
}

}  // namespace
