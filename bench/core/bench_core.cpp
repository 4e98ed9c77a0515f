// Frame loop, template spawning/removal and path finding of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class Idle : public Component {};

class Ticker : public Component {
  public:
    float value = 0;
    void OnFrame() override { value += Engine().Time().deltaTime; }
};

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
        for (auto& o : spawned) o = runtime.Spawn("Fx", {1, 0, 1}, glm::quat(1, 0, 0, 0));
        for (auto* o : spawned) o->Remove();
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
            for (int k = 0; k < 6; ++k) o->AddChild("Other" + std::to_string(k));
            o = &o->AddChild(name);
        }
    });
    runtime.LoadSceneNow("Bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(runtime.Find("UI Root/Camera/Anchor-TopRight/Panel/Group/Coins"));
}
BENCHMARK(BM_FindByPathSixDeep);

}  // namespace
