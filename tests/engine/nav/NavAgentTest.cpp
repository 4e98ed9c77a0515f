/*
 * Tests agents that walk a body across a navigation mesh. Each test starts from the fixture's
 * world, with a ground surface and an agent at x = -8, then sets a destination, runs frames and
 * compares position, remaining distance and path state. An agent covers 3.5 m per second of game
 * time, about 0.058 m per frame, which many of the expected numbers are derived from. Remaining
 * distance is exactly 0 when there is nowhere left to go, so loops can compare it without a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "tests/engine/nav/NavTestWorld.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class NavAgentTest : public testing_support::SceneFixture {
  protected:
    NavAgent* agent = nullptr;
    SceneObject* body = nullptr;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so tests can use agent and body
        // without null checks.
        ASSERT_NE(navtest::WorldMesh(), nullptr);
        Load([this](Scene& s) {
            s.CreateObject("Ground").Add<NavSurface>().mesh = navtest::WorldMesh();
            body = &s.CreateObject("Enemy");
            // Placed before the agent is added, so the agent starts out on the ground left of the
            // block.
            body->localPosition = {-8.f, 0.f, 0.f};
            agent = &body->Add<NavAgent>();
        });
    }
    glm::vec3 Pos() const { return body->Position(); }
    // Frames until the agent has arrived (or `limit` frames passed); returns frames run.
    int RunToArrival(int limit = 1200) {
        int n = 0;
        // The loop ends at once if no destination is set. Reaching the limit is not reported as a
        // failure, so callers must check the position afterwards.
        while (agent->RemainingDistance() != 0.f && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

// Distance on the ground plane: the mesh surface sits a voxel above the floor.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

float Yaw(const SceneObject& o) {
    // Degrees around the up axis: 0 when facing +z, 90 when facing +x.
    const glm::vec3 f = o.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(NavAgentTest, RemainingIsExactlyZeroBeforeAnyDestinationAndOnArrival) {
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_FALSE(agent->HasPath());
    Frames(3);
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);

    const glm::vec3 goal{-8.f, 0.f, 10.f};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_GT(agent->RemainingDistance(), 9.f);  // known at once, before the path is planned
    Frames(1);
    EXPECT_TRUE(agent->HasPath());
    // One frame has already been walked: 10 - 3.5 / 60 is about 9.94 m.
    EXPECT_NEAR(agent->RemainingDistance(), 10.f - 3.5f / 60.f, 0.02f);
    EXPECT_NEAR(glm::length(agent->Velocity()), 3.5f, 1e-3f);

    // The count leaves out the single frame run above, hence the + 1 below: 10 / 3.5 * 60 is about
    // 171 frames.
    const int frames = RunToArrival();
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_FALSE(agent->HasPath());
    // 10 m at 3.5 m/s, by the frame.
    EXPECT_NEAR(frames + 1, 10.f / 3.5f * 60.f, 2.f);
    EXPECT_NEAR(Pos().x, goal.x, 1e-3f);
    EXPECT_NEAR(Pos().z, goal.z, 1e-3f);
    Frames(5);  // stays put and stays at 0
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.f));
    EXPECT_NEAR(Pos().z, goal.z, 1e-3f);

    // Asked for where it stands (a single patrol point): arrived at once.
    EXPECT_TRUE(agent->SetDestination(Pos()));
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, WalksAroundTheBlockNeverEnteringIt) {
    // The block lies on the straight line from (-8, 0) to (8, 0), so the agent has to go round.
    ASSERT_TRUE(agent->SetDestination({8.f, 0.f, 0.f}));
    int frames = 0;
    // The first pass is forced so that at least one frame is walked and checked; 600 frames allow
    // for 35 m, far more than the way round needs.
    while (frames < 600 && (frames == 0 || agent->RemainingDistance() != 0.f)) {
        Frames(1);
        ++frames;
        ASSERT_FALSE(navtest::InBlock(Pos(), 0.1f))
            << "frame " << frames << ": " << Pos().x << "," << Pos().z;
    }
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_NEAR(Pos().x, 8.f, 1e-3f);
    EXPECT_NEAR(Pos().z, 0.f, 1e-3f);
}

TEST_F(NavAgentTest, TurnsTowardsTravelAtItsAngularSpeed) {
    agent->angularSpeed = 90.f;
    body->SetRotation(glm::angleAxis(0.f, glm::vec3(0, 1, 0)));  // facing +z
    ASSERT_TRUE(agent->SetDestination({8.f, 0.f, -15.f}));       // off to the +x side
    Frames(1);
    // The direction of travel is read from the velocity, about 133 degrees for 16 m along +x and
    // 15 m along -z.
    const float wanted = glm::degrees(std::atan2(agent->Velocity().x, agent->Velocity().z));
    EXPECT_NEAR(Yaw(*body), 1.5f, 0.01f);  // 90 deg/s for one frame
    // Turning 133 degrees at 1.5 per frame takes about 89 frames, so 120 are enough, and the 22 m
    // walk is not over by then.
    Frames(120);
    EXPECT_NEAR(Yaw(*body), wanted, 0.5f);
    // Only yaw: the object stays upright.
    EXPECT_NEAR(body->Up().y, 1.f, 1e-5f);
}

TEST_F(NavAgentTest, StopHoldsPositionAndPathResumeCarriesOn) {
    ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 10.f}));
    Frames(30);
    agent->Stop();
    const glm::vec3 held = Pos();
    const float remaining = agent->RemainingDistance();
    Frames(60);
    // Compared exactly: a stopped agent must not drift at all, while its path and remaining
    // distance stay as they were.
    EXPECT_EQ(Pos(), held);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), remaining);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.f));

    agent->Resume();
    Frames(1);
    EXPECT_GT(Pos().z, held.z);
    RunToArrival();
    EXPECT_NEAR(Pos().z, 10.f, 1e-3f);
}

TEST_F(NavAgentTest, CarriesOnFromWhereSomethingElseMovedItWhileStopped) {
    ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 10.f}));
    Frames(10);
    agent->Stop();
    // A chase animation carries the body off the path; the walk resumes from there.
    body->SetPosition({-12.f, 0.f, 3.f});
    // The stopped agent must leave the new position alone and not pull the body back to its path.
    Frames(5);
    EXPECT_EQ(Pos(), glm::vec3(-12.f, 0.f, 3.f));
    // Still stopped, it already counts from where it was carried.
    EXPECT_NEAR(agent->RemainingDistance(),
                glm::distance(glm::vec3(-12.f, 0.f, 3.f), {-8.f, 0.f, 10.f}), 0.15f);
    agent->Resume();
    Frames(1);
    // The first step after resuming is one normal frame's walk from the carried position, not a
    // leap back to the old path.
    EXPECT_NEAR(Flat(Pos(), {-12.f, 0.f, 3.f}), 3.5f / 60.f, 1e-3f);
    RunToArrival();
    EXPECT_NEAR(Pos().x, -8.f, 1e-3f);
    EXPECT_NEAR(Pos().z, 10.f, 1e-3f);
}

TEST_F(NavAgentTest, WarpSnapsOntoTheMeshOrRefusesWhenTooFar) {
    ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 10.f}));
    Frames(2);
    // The point is 1.2 m above the floor; x and z are kept and the height drops to the mesh
    // surface.
    EXPECT_TRUE(agent->Warp({5.f, 1.2f, 5.f}));
    EXPECT_NEAR(Pos().x, 5.f, 1e-3f);
    EXPECT_NEAR(Pos().y, 0.f, 0.15f);
    EXPECT_NEAR(Pos().z, 5.f, 1e-3f);
    EXPECT_FALSE(agent->HasPath());  // a warp drops the path
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);

    const glm::vec3 before = Pos();
    EXPECT_FALSE(agent->Warp({40.f, 0.f, 40.f}));  // far past the floor's edge
    // A refused warp leaves the body where it was, and the following frames do not move it either.
    EXPECT_EQ(Pos(), before);
    Frames(3);
    EXPECT_EQ(Pos(), before);
}

TEST_F(NavAgentTest, TimeScaleZeroFreezesAgents) {
    ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 10.f}));
    Frames(5);
    runtime.SetTimeScale(0.f);
    const glm::vec3 held = Pos();
    Frames(60);
    EXPECT_EQ(Pos(), held);
    runtime.SetTimeScale(0.5f);
    Frames(60);
    // 60 frames at half scale are 0.5 s of game time, so the agent covers 1.75 m.
    EXPECT_NEAR(Pos().z - held.z, 3.5f * 0.5f, 0.01f);
}

TEST_F(NavAgentTest, OffMeshDestinationIsRefusedAndAnUnreachableOneIsApproached) {
    ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 10.f}));
    Frames(10);
    // Taken before the refused requests, to show that they leave the current destination and path
    // untouched.
    const float remaining = agent->RemainingDistance();
    EXPECT_FALSE(agent->SetDestination({60.f, 0.f, 0.f}));
    EXPECT_FALSE(agent->SetDestination(navtest::kBlockCenter + glm::vec3(0.f, -1.f, 0.f)));
    EXPECT_NEAR(Flat(agent->Destination(), {-8.f, 0.f, 10.f}), 0.f, 1e-3f);
    EXPECT_NEAR(agent->RemainingDistance(), remaining, 1e-4f);
    // The same point asked again with a longer reach is taken: a refusal is not remembered.
    agent->snapDistance = 3.f;
    ASSERT_TRUE(agent->SetDestination(navtest::kBlockCenter + glm::vec3(0.f, -1.f, 0.f)));
    // The accepted point was moved out to the mesh beside the block, more than 2 m from the
    // centre, which is why the shorter reach refused it.
    EXPECT_GT(Flat(agent->Destination(), navtest::kBlockCenter), 2.f);
    agent->snapDistance = 2.f;

    // The pen has mesh inside but no way in, so the request is accepted and the path is marked as
    // partial.
    ASSERT_TRUE(agent->SetDestination(navtest::kPenInside));
    Frames(1);
    EXPECT_TRUE(agent->PathPartial());
    RunToArrival();
    // Reaching the end of a partial path counts as arrival, so waiting for 0 does not hang on an
    // unreachable goal.
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    const glm::vec3 end = Pos();
    // The pen's walls span 8 to 16 on both axes, so the agent must have ended outside that square.
    EXPECT_FALSE(end.x > 8.f && end.x < 16.f && end.z > 8.f && end.z < 16.f);
    EXPECT_LT(glm::distance(end, navtest::kPenInside), 6.5f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 10.f}));
    RunToArrival();
    // Remaining distance reads 0 although the body is still 1.5 m short, at z = 8.5.
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_NEAR(Pos().z, 10.f - 1.5f, 1e-3f);
}

TEST_F(NavAgentTest, AChasedTargetMovingEveryFrameIsCaught) {
    glm::vec3 target{-8.f, 0.f, 12.f};
    int frames = 0;
    for (; frames < 600; ++frames) {
        target.x += 1.f / 60.f;  // slower than the agent
        // Setting a new destination before every frame must not hold the agent up, or the gap
        // would not close.
        ASSERT_TRUE(agent->SetDestination(target));
        Frames(1);
        if (Flat(Pos(), target) < 0.05f) break;
    }
    // The counter reaches 600 only when the loop ran out without the break.
    EXPECT_LT(frames, 600);
}

TEST_F(NavAgentTest, KeepsToTheSurfaceUpARampOntoAPlatform) {
    // Floor at 0 up to x = 0, a ramp rising 2 m by x = 6, a platform beyond; 6 m wide.
    NavGeometry g;
    // Corners are given in order around the quad; the two triangles are wound so that their
    // normals point up.
    auto quad = [&g](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        g.AddTriangle(a, d, c);
        g.AddTriangle(a, c, b);
    };
    quad({-10, 0, -3}, {0, 0, -3}, {0, 0, 3}, {-10, 0, 3});
    // Rising 2 m over 6 m makes a slope of about 18 degrees.
    quad({0, 0, -3}, {6, 2, -3}, {6, 2, 3}, {0, 0, 3});
    quad({6, 2, -3}, {12, 2, -3}, {12, 2, 3}, {6, 2, 3});
    SceneObject& hill = runtime.ActiveScene()->CreateObject("Hill");
    std::string error;
    // Building returns null and fills the error text on failure, so the text is checked before the
    // agent is moved.
    hill.Add<NavSurface>().SetMesh(NavMesh::Build(g, {}, error));
    ASSERT_TRUE(error.empty()) << error;
    // The hill is now the latest active surface, so this puts the agent on its mesh instead of the
    // fixture's ground.
    ASSERT_TRUE(agent->Warp({-8.f, 0.f, 0.f}));
    ASSERT_TRUE(agent->SetDestination({10.f, 2.f, 0.f}));
    for (int i = 0; i < 600 && (i == 0 || agent->RemainingDistance() != 0.f); ++i) {
        Frames(1);
        // The expected height follows x: 0 before the ramp, 1 m at x = 3, and 2 m from x = 6 on.
        const float surface = std::clamp(Pos().x / 6.f, 0.f, 1.f) * 2.f;
        ASSERT_NEAR(Pos().y, surface, 0.25f) << "at x " << Pos().x;
    }
    EXPECT_NEAR(Pos().x, 10.f, 1e-3f);
}

TEST_F(NavAgentTest, AgentsWalkOnTheLatestActiveSurfaceAndWaitWithoutOne) {
    SceneObject& other = runtime.ActiveScene()->CreateObject("Other");
    NavGeometry g;
    g.AddGround({100.f, 0.f, 0.f}, 20.f, 20.f);
    std::string error;
    other.Add<NavSurface>().SetMesh(NavMesh::Build(g, {}, error));
    ASSERT_TRUE(error.empty()) << error;
    auto& nav = runtime.GetService<Navigation>();
    // The most recently added surface wins while it is active, even though Ground is still there.
    EXPECT_EQ(nav.ActiveMesh(), other.Get<NavSurface>()->mesh.get());
    EXPECT_FALSE(agent->SetDestination({-8.f, 0.f, 10.f}));  // not on the new mesh
    EXPECT_TRUE(agent->Warp({100.f, 0.f, 0.f}));

    other.SetActive(false);
    // Switching off the newer surface falls back to Ground rather than leaving agents without a
    // mesh.
    EXPECT_EQ(nav.ActiveMesh(), navtest::WorldMesh().get());
    runtime.Find("Ground")->SetActive(false);
    EXPECT_EQ(nav.ActiveMesh(), nullptr);
    EXPECT_FALSE(agent->SetDestination({-8.f, 0.f, 10.f}));
    EXPECT_FALSE(agent->Warp({-8.f, 0.f, 0.f}));
    Frames(2);  // no mesh: agents simply wait

    // Find skips inactive objects and would return null here, so the other lookup is needed.
    runtime.FindIncludingInactive("Ground")->SetActive(true);
    // The body still stands at x = 100, where Ground has no mesh, so it must be brought back
    // before it can walk there.
    ASSERT_TRUE(agent->Warp({-8.f, 0.f, 0.f}));
    ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 5.f}));
    RunToArrival();
    EXPECT_NEAR(Pos().z, 5.f, 1e-3f);
}

}  // namespace
