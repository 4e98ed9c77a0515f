// Frame loop, template spawning/removal and path finding of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Bound.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Apart from the service lookup, which needs no scene, the benchmarks here build a small scene in
// a lambda, load it into a Runtime of their own and only then enter the timed loop, so
// construction stays out of the figures. Idle and Ticker are the load for the frame and spawn
// measurements: one leaves the frame callback alone, the other does a little work in it. The two
// Health benchmarks read the same value by two routes and are meant to be compared. Results go
// through DoNotOptimize where the compiler could otherwise drop the work.
class Idle : public Component {};

class Ticker : public Component {
  public:
    float value = 0;
    void OnFrame() override { value += Engine().Time().deltaTime; }
};

// 1,000 objects carry ten components each, which makes 10,000, and the five Tickers on each make
// the 5,000 that do work per frame.
void BM_Frame10kComponents5kTicking(benchmark::State& state) {
    Runtime runtime;
    runtime.AddScene("Bench", [](Scene& s) {
        for (int i = 0; i < 1000; ++i) {
            SceneObject& o = s.CreateObject("O" + std::to_string(i));
            for (int k = 0; k < 5; ++k) o.Add<Ticker>();
            for (int k = 0; k < 5; ++k) o.Add<Idle>();
        }
    });
    runtime.LoadSceneNow("Bench");
    // One untimed frame, so that work done only on a first step is not counted.
    runtime.Step(1.f / 60);
    for (auto _ : state) runtime.Step(1.f / 60);
}
BENCHMARK(BM_Frame10kComponents5kTicking)->Unit(benchmark::kMicrosecond);

void BM_SpawnAndRemove1000ThreeObjectTemplates(benchmark::State& state) {
    Runtime runtime;
    runtime.AddScene("Bench", [](Scene&) {});
    runtime.LoadSceneNow("Bench");
    runtime.DefineTemplate("Fx", [](SceneObject& root) {
        root.Add<Ticker>();
        root.AddChild("A").Add<Idle>();
        root.AddChild("B").Add<Idle>();
    });
    std::vector<SceneObject*> spawned(1000);
    for (auto _ : state) {
        // This loop overwrites every pointer before the next one reads it, so no pointer from an
        // earlier iteration is used after its object was removed.
        for (auto& o : spawned) o = runtime.Spawn("Fx", {1, 0, 1}, glm::quat(1, 0, 0, 0));
        for (auto* o : spawned) o->Remove();
        // The step is timed too: an iteration is 1,000 spawns of a root with two children, 1,000
        // removals and one frame.
        runtime.Step(1.f / 60);
    }
}
BENCHMARK(BM_SpawnAndRemove1000ThreeObjectTemplates)->Unit(benchmark::kMicrosecond);

void BM_FindByPathSixDeep(benchmark::State& state) {
    Runtime runtime;
    runtime.AddScene("Bench", [](Scene& s) {
        // Siblings at every level so the walk compares names, as in a real HUD.
        for (int r = 0; r < 8; ++r) s.CreateObject("Root" + std::to_string(r));
        SceneObject* o = &s.CreateObject("UI Root");
        for (const char* name : {"Camera", "Anchor-TopRight", "Panel", "Group", "Coins"}) {
            // The six decoys go in before the named child, so a walk in creation order passes them
            // first.
            for (int k = 0; k < 6; ++k) o->AddChild("Other" + std::to_string(k));
            o = &o->AddChild(name);
        }
    });
    runtime.LoadSceneNow("Bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(runtime.Find("UI Root/Camera/Anchor-TopRight/Panel/Group/Coins"));
}
BENCHMARK(BM_FindByPathSixDeep);

// A field read by published name per call, as game code did before binding it once.
class Health : public Component {
  public:
    float realHealth = 100;
    ENGINE_CLASS_INFO();
};
const ClassInfo& Health::Class() {
    // Built once, on the first call. All three names lead to the same member, so the extra two
    // only give the lookup other names to tell apart.
    static const ClassInfo info = ClassInfo("Health")
                                      .Field("maxHealth", &Health::realHealth)
                                      .Field("armour", &Health::realHealth)
                                      .Field("realHealth", &Health::realHealth);
    return info;
}

void BM_FieldReadByName(benchmark::State& state) {
    Runtime runtime;
    runtime.AddScene("Bench", [](Scene& s) { s.CreateObject("H").Add<Health>(); });
    runtime.LoadSceneNow("Bench");
    const Component& health = *runtime.Find("H")->Get<Health>();
    for (auto _ : state) {
        // The result is dereferenced unchecked, so the name must be one that Class() registers.
        const FieldInfo* field = health.Info().FindField("realHealth");
        const Value value = field->read(health);
        benchmark::DoNotOptimize(std::get<float>(value));
    }
}
BENCHMARK(BM_FieldReadByName);

void BM_FieldReadBound(benchmark::State& state) {
    Runtime runtime;
    runtime.AddScene("Bench", [](Scene& s) { s.CreateObject("H").Add<Health>(); });
    runtime.LoadSceneNow("Bench");
    // The name is given once, outside the loop, so the loop times only the bound read.
    const BoundField<float> field(runtime.Find("H")->Get<Health>(), "realHealth");
    for (auto _ : state) benchmark::DoNotOptimize(*field.Get());
}
BENCHMARK(BM_FieldReadBound);

struct ServiceA : Service {
    explicit ServiceA(Runtime&) {}
    int n = 0;
};
struct ServiceB : Service {
    explicit ServiceB(Runtime&) {}
    int n = 0;
};

void BM_GetServiceTwoTypes(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) {
        runtime.GetService<ServiceA>().n++;
        benchmark::DoNotOptimize(runtime.FindService<ServiceB>());
    }
}
BENCHMARK(BM_GetServiceTwoTypes);

// World position of the leaf of an eight-deep chain, placement unchanged between reads (a
// renderer or a trigger reading every body every frame).
void BM_PositionEightDeep(benchmark::State& state) {
    Runtime runtime;
    runtime.AddScene("Bench", [](Scene& s) {
        SceneObject* o = &s.CreateObject("Root");
        for (int i = 0; i < 8; ++i) {
            o = &o->AddChild("C" + std::to_string(i));
            o->localPosition = {0.f, 1.f, 0.5f};
            // Turns of 0, 10, up to 70 degrees add up to 280 at C7, so the leaf's position depends
            // on its ancestors' rotations and not just on a sum of offsets.
            o->localRotation = SceneObject::FromEuler(0, 10.f * i, 0);
        }
    });
    runtime.LoadSceneNow("Bench");
    SceneObject* leaf = runtime.FindIncludingInactive("Root/C0/C1/C2/C3/C4/C5/C6/C7");
    for (auto _ : state) benchmark::DoNotOptimize(leaf->Position());
}
BENCHMARK(BM_PositionEightDeep);

}  // namespace
