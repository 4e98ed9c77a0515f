#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestWorld.h"

using engine::NavGeometry;
using engine::NavMesh;
using engine::NavSettings;

namespace {

TEST(NavMeshBuild, FailsWithANamedReasonAndNoMesh) {
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavSettings settings;
        const char* expected;
    };
    NavGeometry floor;
    floor.AddGround({0, 0, 0}, 10.f, 10.f);
    NavGeometry badIndex = floor;
    badIndex.indices.push_back(0);
    badIndex.indices.push_back(1);
    badIndex.indices.push_back(99);
    NavGeometry nanVertex = floor;
    nanVertex.vertices[0].y = std::numeric_limits<float>::quiet_NaN();
    NavGeometry tiny;  // narrower than the agent
    tiny.AddGround({0, 0, 0}, 0.5f, 0.5f);
    NavGeometry wall;  // far steeper than an agent can walk
    wall.AddTriangle({0, 0, 0}, {0, 0, 5}, {1, 5, 2});
    NavGeometry badBox = floor;
    badBox.AddBox({0, 1, 0}, {0.f, 2.f, 1.f});
    NavSettings zeroCell;
    zeroCell.cellSize = 0.f;
    NavSettings hugeGrid;
    hugeGrid.cellSize = 0.001f;
    NavSettings noDetail;  // crashed inside the detail build before it was refused
    noDetail.detailSampleDistance = 0.5f;

    const std::vector<Case> cases = {
        {"empty", NavGeometry{}, {}, "no walkable triangles"},
        {"bad index", badIndex, {}, "index 99 is out of range"},
        {"nan vertex", nanVertex, {}, "not a finite number"},
        {"bad box", badBox, {}, "obstacle 0"},
        {"zero cell", floor, zeroCell, "must be positive"},
        {"huge grid", floor, hugeGrid, "too large"},
        {"no detail samples", floor, noDetail, "at least 1 cell"},
        {"too small for the agent", tiny, {}, "no walkable area"},
        {"only walls", wall, {}, "no walkable area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(NavMesh::Build(c.geometry, c.settings, error), nullptr);
        EXPECT_NE(error.find("navigation mesh build failed"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(NavMeshQuery, PathGoesAroundTheBlockAndStaysClearOfIt) {
    const auto mesh = navtest::WorldMesh();
    ASSERT_NE(mesh, nullptr);
    bool complete = false;
    const auto path = mesh->FindPath({-8, 0, 0.3f}, {8, 0, -0.3f}, &complete);
    EXPECT_TRUE(complete);
    ASSERT_GE(path.size(), 3u);  // a straight line would cross the block
    EXPECT_NEAR(path.front().x, -8.f, 1e-3f);
    EXPECT_NEAR(path.back().x, 8.f, 1e-3f);
    float length = 0.f;
    for (size_t i = 1; i < path.size(); ++i) {
        length += glm::distance(path[i - 1], path[i]);
        for (float t = 0.f; t <= 1.f; t += 0.05f) {
            const glm::vec3 p = glm::mix(path[i - 1], path[i], t);
            EXPECT_FALSE(navtest::InBlock(p, 0.1f)) << p.x << "," << p.z;
        }
    }
    // Around a 4 m block from 8 m away each side: longer than 16 m, far shorter than a detour.
    EXPECT_GT(length, 16.2f);
    EXPECT_LT(length, 19.f);
}

TEST(NavMeshQuery, UnreachableGoalEndsAtTheClosestReachablePoint) {
    const auto mesh = navtest::WorldMesh();
    ASSERT_NE(mesh, nullptr);
    bool complete = true;
    const auto path = mesh->FindPath({-8, 0, 0}, navtest::kPenInside, &complete);
    EXPECT_FALSE(complete);
    ASSERT_FALSE(path.empty());
    // Outside the pen, next to its wall (walls span 8..16 on both axes).
    const glm::vec3 end = path.back();
    const bool inPen = end.x > 8.f && end.x < 16.f && end.z > 8.f && end.z < 16.f;
    EXPECT_FALSE(inPen) << end.x << "," << end.z;
    EXPECT_LT(glm::distance(end, navtest::kPenInside), 6.5f);
    // Off the mesh altogether: no path.
    EXPECT_TRUE(mesh->FindPath({-8, 0, 0}, {60, 0, 0}).empty());
}

TEST(NavMeshQuery, NearestPointFindsTheFloorButNotInsideObstacles) {
    const auto mesh = navtest::WorldMesh();
    ASSERT_NE(mesh, nullptr);
    const auto above = mesh->NearestPoint({5, 1, 5}, 1.5f);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->x, 5.f, 1e-3f);
    EXPECT_NEAR(above->z, 5.f, 1e-3f);
    EXPECT_NEAR(above->y, 0.f, 0.15f);
    EXPECT_FALSE(mesh->NearestPoint({5, 3, 5}, 1.5f).has_value());     // too high above
    EXPECT_FALSE(mesh->NearestPoint({0, 0, 0}, 1.f).has_value());      // middle of the block
    EXPECT_FALSE(mesh->NearestPoint({0, 2.05f, 0}, 1.f).has_value());  // the block's top
    EXPECT_FALSE(mesh->NearestPoint({25, 0, 0}, 2.f).has_value());     // past the edge
    const auto nearEdge = mesh->NearestPoint({0, 0, 2.5f}, 1.f);       // just off its side
    ASSERT_TRUE(nearEdge.has_value());
    EXPECT_GE(nearEdge->z, 2.2f);  // kept about an agent radius from the wall
    // Further off than an agent's size, within reach: still found.
    const auto deep = mesh->NearestPoint({0, 0, 0.5f}, 3.f);  // inside the block
    ASSERT_TRUE(deep.has_value());
    EXPECT_NEAR(deep->z, nearEdge->z, 0.05f);
    const auto high = mesh->NearestPoint({5, 2.5f, 5}, 3.f);
    ASSERT_TRUE(high.has_value());
    EXPECT_NEAR(high->y, 0.f, 0.15f);
}

TEST(NavMeshBuild, TurnedBoxesBlockTheirOwnFootprint) {
    NavGeometry g;
    g.AddGround({0, 0, 0}, 20.f, 20.f);
    g.AddBox({0, 1, 0}, {4.f, 2.f, 4.f}, 45.f);
    std::string error;
    const auto mesh = NavMesh::Build(g, {}, error);
    ASSERT_NE(mesh, nullptr) << error;
    // (2.2, 0) lies inside the turned square (its corner reaches 2.83 on x) but outside an
    // unturned one; (1.8, 1.8) the other way round.
    EXPECT_FALSE(mesh->NearestPoint({2.2f, 0, 0}, 0.2f).has_value());
    EXPECT_TRUE(mesh->NearestPoint({1.8f, 0, 1.8f}, 0.2f).has_value());
}

TEST(NavMeshBuild, BuildsOnOtherThreadsAlikeAndIsUsableOnThisOne) {
    const NavGeometry g = navtest::World();
    std::unique_ptr<NavMesh> a, b;
    std::string errorA = "unset", errorB = "unset";
    std::thread ta([&] { a = NavMesh::Build(g, {}, errorA); });
    std::thread tb([&] { b = NavMesh::Build(g, {}, errorB); });
    ta.join();
    tb.join();
    ASSERT_NE(a, nullptr) << errorA;
    ASSERT_NE(b, nullptr) << errorB;
    EXPECT_EQ(a->PolygonCount(), b->PolygonCount());
    EXPECT_EQ(a->PolygonCount(), navtest::WorldMesh()->PolygonCount());
    const auto pa = a->FindPath({-8, 0, 0}, {8, 0, 0});
    const auto pb = b->FindPath({-8, 0, 0}, {8, 0, 0});
    ASSERT_GE(pa.size(), 3u);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i], pb[i]);
}

}  // namespace
