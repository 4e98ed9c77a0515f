// The second path's scenes: loading the world, the passage into the boss's arena (its load
// included), a world frame with its spawned enemies on the hero, and an arena frame while the
// boss casts its ring.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/HeadlessGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/BossAI.h"
#include "game/player/PlayerHealth.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

engine::SceneObject* Hero(engine::Runtime& rt) {
    return rt.FindByTag("PlayerNinja");
}

// Keeps the fight going: nobody dies while it is measured.
void TopUp(engine::Runtime& rt) {
    if (engine::SceneObject* hero = Hero(rt))
        if (auto* h = hero->Get<PlayerHealth>()) h->realHealth = 100.f;
}

// What a finished run leaves in the persistent scene besides the run-long objects.
void DropCarried(engine::Runtime& rt) {
    for (const auto& root : rt.PersistentScene().Roots())
        for (const char* carried : {"UI Root", "PlayerNinja", "Main Camera", "Joystick", "Boss",
                                    "TransPoint1", "TransPoint2", "SalesMan"})
            if (root->name == carried) root->Remove();
    rt.Step(kFrame);
}

bool In(engine::Runtime& rt, const char* scene) {
    return rt.ActiveScene() && rt.ActiveScene()->Name() == scene;
}

// The first load of a run also synthesises the world's music (kept for later loads). It must
// run first in the process to see that: registered first, one iteration.
void BM_FirstLoadScene1(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.runtime.LoadSceneNow("Scene1");
        game.runtime.Step(kFrame);
    }
}
BENCHMARK(BM_FirstLoadScene1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The world at its entry, as the loading screen's load leaves it, with its first frame.
void BM_LoadScene1(benchmark::State& state) {
    HeadlessGame game;
    game.runtime.LoadSceneNow("Scene1");  // the first load synthesises the world's music
    for (auto _ : state) {
        game.runtime.LoadSceneNow("Scene1");
        game.runtime.Step(kFrame);
    }
}
BENCHMARK(BM_LoadScene1)->Unit(benchmark::kMillisecond);

// From the frame the hero steps into the passage to the arena's first frame: the carried
// objects move over and "Scene2" is built and started.
void BM_PassageLoadsScene2(benchmark::State& state) {
    HeadlessGame game;
    engine::Runtime& rt = game.runtime;
    for (auto _ : state) {
        state.PauseTiming();
        DropCarried(rt);
        rt.LoadSceneNow("Scene1");
        rt.Step(kFrame);
        Hero(rt)->SetPosition({0.f, 0.f, 50.f});
        state.ResumeTiming();
        while (!In(rt, "Scene2")) rt.Step(kFrame);
        rt.Step(kFrame);
    }
}
BENCHMARK(BM_PassageLoadsScene2)->Unit(benchmark::kMillisecond);

// A world frame with the spawned enemies round the hero (chasing and striking him).
void TopUpCounting(engine::Runtime& rt, double& taken) {
    if (engine::SceneObject* hero = Hero(rt))
        if (auto* h = hero->Get<PlayerHealth>()) {
            taken += 100.f - h->realHealth;
            h->realHealth = 100.f;
        }
}

void BM_Scene1FrameWithSpawnedEnemies(benchmark::State& state) {
    HeadlessGame game;
    engine::Runtime& rt = game.runtime;
    rt.LoadSceneNow("Scene1");
    rt.Step(kFrame);
    // Into one spawn zone, then the other, then back between them.
    Hero(rt)->SetPosition({0.f, 0.f, 8.f});
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    Hero(rt)->SetPosition({12.f, 0.f, 22.f});
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    Hero(rt)->SetPosition({4.f, 0.f, 16.f});
    for (int i = 0; i < 240; ++i) {
        TopUp(rt);
        rt.Step(kFrame);
    }
    const size_t enemies = rt.FindAllByTag("Enemy").size();
    for (auto _ : state) {
        TopUp(rt);
        rt.Step(kFrame);
    }
    state.counters["enemies"] = static_cast<double>(enemies);
}
BENCHMARK(BM_Scene1FrameWithSpawnedEnemies)->Unit(benchmark::kMicrosecond);

// An arena frame with the boss awake and the hero in the ring's band: the boss casts its
// ring again and again, twenty effects a cast.
void BM_Scene2FrameBossRing(benchmark::State& state) {
    HeadlessGame game;
    engine::Runtime& rt = game.runtime;
    rt.LoadSceneNow("Scene1");
    rt.Step(kFrame);
    Hero(rt)->SetPosition({0.f, 0.f, 50.f});
    while (!In(rt, "Scene2")) rt.Step(kFrame);
    engine::SceneObject* boss = rt.FindByTag("Boss");
    boss->Get<BossAI>()->SetEnabled(true);
    auto place = [&] {
        const glm::vec3 b = boss->Position();
        Hero(rt)->SetPosition({b.x, 0.f, b.z - 3.8f});
    };
    for (int i = 0; i < 180; ++i) {
        place();
        TopUp(rt);
        rt.Step(kFrame);
    }
    const auto* animator = boss->Get<engine::Animator>();
    double taken = 0, frames = 0, casting = 0;
    for (auto _ : state) {
        place();
        TopUpCounting(rt, taken);
        rt.Step(kFrame);
        frames += 1;
        casting += animator->IsInState("Skill1");
    }
    // The ring is what hurts the hero here: the health it took, and how much of the time the
    // boss stood in its ring skill.
    state.counters["hero damage/s"] = taken / (frames * kFrame);
    state.counters["casting"] = casting / frames;
}
BENCHMARK(BM_Scene2FrameBossRing)->Unit(benchmark::kMicrosecond);

}  // namespace
