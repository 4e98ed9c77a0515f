// Sphere queries over a level-sized world, against a plain scan of the same volumes, and
// the per-step cost of trigger bookkeeping with moving bodies.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Volume.h"
#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

// The three query benchmarks run the same 200 spheres over identically seeded copies of QueryWorld
// and publish their hits, so their times can be compared and their answers checked against each
// other. BM_Sync1000 uses that world to time the placement reading alone. BM_TriggerStep builds a
// different scene, where moving bodies cross trigger zones and the Counter on each zone adds to
// the global gEvents. Changing a seed, a constant or the order of random draws changes the worlds,
// and figures from before and after no longer compare.
constexpr int kVolumes = 1000;
constexpr int kQueries = 200;
constexpr float kQueryRadius = 2.f;
constexpr float kArea = 100.f;

// 1,000 spheres, boxes and capsules spread over 100 x 100 m, on layers 0..7.
struct QueryWorld {
    Runtime runtime;
    // The pointers refer to components that live in the runtime's scene, so they are good only
    // while that scene stays loaded.
    std::vector<Volume*> volumes;  // creation order
    std::vector<glm::vec3> centres;

    QueryWorld() {
        // The lambda keeps this, so a QueryWorld must not be copied or moved, and it appends to
        // the vectors, so the scene is to be loaded once.
        runtime.AddScene("Bench", [this](Scene& s) {
            std::mt19937 rng(7);
            std::uniform_real_distribution<float> pos(0.f, kArea), unit(0.f, 1.f),
                angle(0.f, 360.f);
            for (int i = 0; i < kVolumes; ++i) {
                SceneObject& o = s.CreateObject("v" + std::to_string(i));
                o.localPosition = {pos(rng), unit(rng) * 2.f, pos(rng)};
                o.localRotation = SceneObject::FromEuler(0.f, angle(rng), 0.f);
                o.layer = i % 8;
                // Shapes repeat every 3 and layers every 8, so each pairing turns up within 24
                // volumes: on layer 0, volume 0 is a sphere, 8 a capsule and 16 a box.
                switch (i % 3) {
                    case 0:
                        volumes.push_back(&o.Add<SphereVolume>());
                        break;
                    case 1: {
                        auto& b = o.Add<BoxVolume>();
                        b.size = {1.f + 2.f * unit(rng), 1.f + unit(rng), 1.f + 2.f * unit(rng)};
                        volumes.push_back(&b);
                        break;
                    }
                    default: {
                        auto& c = o.Add<CapsuleVolume>();
                        c.radius = 0.4f;
                        c.height = 1.8f;
                        volumes.push_back(&c);
                    }
                }
            }
            // Drawn from the same generator after the volumes, so an extra random draw per volume
            // would also move every query.
            for (int i = 0; i < kQueries; ++i) centres.push_back({pos(rng), 1.f, pos(rng)});
        });
        runtime.LoadSceneNow("Bench");
        runtime.Step(Runtime::kPhysicsStep);  // placements read, as at the start of a frame
    }
};

void BM_Query200_Broadphase(benchmark::State& state) {
    QueryWorld w;
    CollisionWorld& world = w.runtime.GetService<CollisionWorld>();
    std::vector<Volume*> out;
    size_t hits = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the hits of one pass over the 200 centres,
        // however many iterations run.
        hits = 0;
        for (const glm::vec3& c : w.centres) {
            // The vector is reused and not cleared here, so the sum relies on the call leaving
            // only this query's hits in it.
            world.OverlapSphere(c, kQueryRadius, CollisionWorld::kAllLayers, out);
            hits += out.size();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Query200_Broadphase)->Unit(benchmark::kMicrosecond);

// The same through the form that returns a fresh vector.
void BM_Query200_BroadphaseReturningVector(benchmark::State& state) {
    QueryWorld w;
    CollisionWorld& world = w.runtime.GetService<CollisionWorld>();
    size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const glm::vec3& c : w.centres)
            hits += world.OverlapSphere(c, kQueryRadius, CollisionWorld::kAllLayers).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Query200_BroadphaseReturningVector)->Unit(benchmark::kMicrosecond);

// Every volume tested against every query, shapes already in world space.
void BM_Query200_BruteForce(benchmark::State& state) {
    QueryWorld w;
    std::vector<WorldShape> shapes;
    std::vector<uint32_t> layers;
    for (Volume* v : w.volumes) {
        // Taken once before the loop, which holds only because nothing moves afterwards. Shapes,
        // layers and w.volumes share one index.
        shapes.push_back(WorldShape::Of(*v));
        // The layer number becomes a bit to test against the mask: layer 3 gives 8.
        layers.push_back(1u << v->Object().layer);
    }
    std::vector<Volume*> out;
    size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const glm::vec3& c : w.centres) {
            out.clear();
            // 1,000 volumes for each of 200 centres make 200,000 checks per iteration.
            for (size_t i = 0; i < shapes.size(); ++i)
                if ((layers[i] & CollisionWorld::kAllLayers) && w.volumes[i]->IsLive() &&
                    shapes[i].OverlapsSphere(c, kQueryRadius))
                    out.push_back(w.volumes[i]);
            hits += out.size();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Query200_BruteForce)->Unit(benchmark::kMicrosecond);

// Re-reading 1,000 placements: what the first query of a frame pays.
void BM_Sync1000(benchmark::State& state) {
    QueryWorld w;
    CollisionWorld& world = w.runtime.GetService<CollisionWorld>();
    for (auto _ : state) world.SyncTransforms();
}
BENCHMARK(BM_Sync1000)->Unit(benchmark::kMicrosecond);

int gEvents = 0;

class Counter : public Component {
  public:
    // Entering and leaving both count, so a body that crosses one zone adds two.
    void OnBodyEnter(Volume&) override { ++gEvents; }
    void OnBodyLeave(Volume&) override { ++gEvents; }
};

// 100 trigger zones on a grid, 200 capsule bodies walking at 5 m/s and turning at the
// edges; one frame of 0.02 s is one physics step. Arg: extra static solids.
void BM_TriggerStep(benchmark::State& state) {
    Runtime runtime;
    std::vector<SceneObject*> bodies;
    std::vector<glm::vec3> velocity;
    const int statics = static_cast<int>(state.range(0));
    runtime.AddScene("Bench", [&](Scene& s) {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(0.f, kArea), angle(0.f, 6.2831853f);
        for (int i = 0; i < 100; ++i) {
            SceneObject& t = s.CreateObject("trigger");
            // Column and row come from the index: zone 37 stands at x = 5 + 70 = 75, z = 5 + 30 =
            // 35. Zones are 4 m wide and 10 m apart, so there are 6 m gaps in which bodies leave
            // one before reaching the next.
            t.localPosition = {5.f + 10.f * static_cast<float>(i % 10), 1.f,
                               5.f + 10.f * static_cast<float>(i / 10)};
            if (i % 2) {
                auto& b = t.Add<BoxVolume>();
                b.size = {4, 2, 4};
                b.isTrigger = true;
            } else {
                auto& sp = t.Add<SphereVolume>();
                sp.radius = 2.f;
                sp.isTrigger = true;
            }
            t.Add<Counter>();
        }
        for (int i = 0; i < 200; ++i) {
            SceneObject& b = s.CreateObject("body");
            b.localPosition = {pos(rng), 1.f, pos(rng)};
            b.Add<CapsuleVolume>();
            bodies.push_back(&b);
            const float a = angle(rng);
            velocity.push_back(glm::vec3(std::cos(a), 0.f, std::sin(a)) * 5.f);
        }
        // The statics are drawn last, so zones, bodies and headings are the same for both
        // arguments and the difference in time comes from the solids.
        for (int i = 0; i < statics; ++i) {
            SceneObject& o = s.CreateObject("static");
            o.localPosition = {pos(rng), 1.f, pos(rng)};
            o.Add<BoxVolume>();
        }
    });
    runtime.LoadSceneNow("Bench");
    // The library may call this function several times and the global outlives each call, so the
    // count starts afresh.
    gEvents = 0;
    const uint64_t steps0 = runtime.Time().physicsSteps;
    for (auto _ : state) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            glm::vec3& p = bodies[i]->localPosition;
            // Moves 5 * 0.02 = 0.1 m per step. This loop is inside the timed region, so moving the
            // 200 bodies is part of the figure.
            p += velocity[i] * Runtime::kPhysicsStep;
            // The position is not clamped: a body at 99.95 goes to 100.05, turns, and is back at
            // 99.95 a step later.
            if (p.x < 0.f || p.x > kArea) velocity[i].x = -velocity[i].x;
            if (p.z < 0.f || p.z > kArea) velocity[i].z = -velocity[i].z;
        }
        runtime.Step(Runtime::kPhysicsStep);
    }
    const double steps = static_cast<double>(runtime.Time().physicsSteps - steps0);
    // A value of 1 confirms that one iteration is one physics step, so the reported time can be
    // read as the cost of a step.
    state.counters["steps_per_frame"] = steps / static_cast<double>(state.iterations());
    state.counters["events_per_step"] = gEvents / steps;
}
BENCHMARK(BM_TriggerStep)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
