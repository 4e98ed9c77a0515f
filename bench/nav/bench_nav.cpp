// Navigation costs: building an arena's mesh, and one frame of agents walking across it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"

using namespace engine;

namespace {

constexpr float kHalf = 50.f;  // 100 m square arena

// 50 boxes of 1..4 m, turned at random, scattered with a fixed seed.
NavGeometry Arena() {
    NavGeometry g;
    g.AddGround({0.f, 0.f, 0.f}, 2.f * kHalf, 2.f * kHalf);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-kHalf + 5.f, kHalf - 5.f);
    std::uniform_real_distribution<float> size(1.f, 4.f);
    std::uniform_real_distribution<float> yaw(0.f, 90.f);
    for (int i = 0; i < 50; ++i) {
        const float h = size(rng);
        g.AddBox({pos(rng), h * 0.5f, pos(rng)}, {size(rng), h, size(rng)}, yaw(rng));
    }
    return g;
}

std::shared_ptr<NavMesh> ArenaMesh() {
    static std::string error;
    static std::shared_ptr<NavMesh> mesh = NavMesh::Build(Arena(), {}, error);
    return mesh;
}

void BM_BuildArena(benchmark::State& state) {
    const NavGeometry g = Arena();
    int polys = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMesh::Build(g, {}, error);
        if (!mesh) state.SkipWithError(error.c_str());
        polys = mesh ? mesh->PolygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_BuildArena)->Unit(benchmark::kMillisecond);

// A random point of the arena's mesh.
glm::vec3 OnMesh(const NavMesh& mesh, std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-kHalf + 1.f, kHalf - 1.f);
    for (;;)
        if (auto p = mesh.NearestPoint({pos(rng), 0.f, pos(rng)}, 0.5f)) return *p;
}

// 100 agents each walking to a point on the far side; on arrival they pick the next, as
// patrolling enemies do. The figure is one frame (1/60 s) of the whole runtime.
void BM_AgentsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool chase = state.range(1) != 0;
    Runtime runtime;
    std::vector<NavAgent*> agents;
    runtime.AddScene("Arena", [&](Scene& s) {
        s.CreateObject("Ground").Add<NavSurface>().mesh = ArenaMesh();
        for (int i = 0; i < count; ++i)
            agents.push_back(&s.CreateObject("Agent" + std::to_string(i)).Add<NavAgent>());
    });
    runtime.LoadSceneNow("Arena");
    const NavMesh& mesh = *ArenaMesh();
    std::mt19937 rng(11);
    for (NavAgent* a : agents) {
        glm::vec3 start = OnMesh(mesh, rng);
        a->Warp(start);
        // Across the arena: the mirror point (or the mesh near it).
        a->SetDestination(mesh.NearestPoint(-start, 3.f).value_or(OnMesh(mesh, rng)));
    }
    glm::vec3 target{-40.f, 0.f, 0.f};
    float dir = 1.f;
    auto frame = [&] {
        if (chase) {
            // Everyone after one moving target, re-aimed every frame.
            target.x += dir * 3.f / 60.f;
            if (target.x > 40.f || target.x < -40.f) dir = -dir;
            for (NavAgent* a : agents) a->SetDestination(target);
        } else {
            for (NavAgent* a : agents)
                if (a->RemainingDistance() == 0.f) a->SetDestination(OnMesh(mesh, rng));
        }
        runtime.Step(1.f / 60.f);
    };
    for (int i = 0; i < 60; ++i) frame();  // past the first plans
    for (auto _ : state) frame();
    // Shows the agents really walk: how many moved in the last frame.
    int moving = 0;
    for (NavAgent* a : agents) moving += a->Velocity() != glm::vec3(0.f);
    state.counters["moving"] = moving;
}
BENCHMARK(BM_AgentsFrame)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

// What a crowd costs the navigation when it is not walking: 100 agents at their post asking
// for it again every frame (a guard whose post is its own child), or stopped and carried a few
// centimetres a frame by something else (a chase animation's root motion).
void BM_IdleAgentsFrame(benchmark::State& state) {
    const bool carried = state.range(0) != 0;
    Runtime runtime;
    std::vector<NavAgent*> agents;
    runtime.AddScene("Arena", [&](Scene& s) {
        s.CreateObject("Ground").Add<NavSurface>().mesh = ArenaMesh();
        for (int i = 0; i < 100; ++i)
            agents.push_back(&s.CreateObject("Agent" + std::to_string(i)).Add<NavAgent>());
    });
    runtime.LoadSceneNow("Arena");
    std::mt19937 rng(11);
    for (NavAgent* a : agents) {
        a->Warp(OnMesh(*ArenaMesh(), rng));
        if (carried) a->Stop();
    }
    float step = 0.05f;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 60 == 0) step = -step;  // to and fro, staying on the mesh
        for (NavAgent* a : agents) {
            SceneObject& o = a->Object();
            if (carried)
                o.SetPosition(o.Position() + glm::vec3(step, 0.f, 0.f));
            else
                a->SetDestination(o.Position());
        }
        runtime.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_IdleAgentsFrame)->ArgName("carried")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
