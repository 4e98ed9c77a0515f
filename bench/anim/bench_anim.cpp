// One frame of 100 animated characters: looping clips with footstep events delivered to a
// plain receiver, parameter-driven transitions between walking and running.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

// Counts footsteps. Both event names are bound to the same Step method, so left and right feet add
// to one total and the clips' "call" strings must match the names registered here.
class Feet : public engine::Component {
  public:
    int steps = 0;
    static const engine::ClassInfo& Class() {
        static const engine::ClassInfo info =
            engine::ClassInfo("Feet").Op("FootStepOne", &Feet::Step).Op("FootStepTwo", &Feet::Step);
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }
    void Step(bool on) { steps += on ? 1 : 0; }
};

// Walking needs only Run to be false, while running needs Run true and Speed above 0.5. Each clip
// fires two events per loop, and every event passes true, which Step needs in order to count it.
const char* kController = R"({
  "parameters": { "Run": "bool", "Speed": "float" },
  "clips": {
    "Walk": { "length": 0.6, "loop": true, "rootMotion": 1.5, "events": [
        { "time": 0.1, "call": "FootStepOne", "arg": true },
        { "time": 0.4, "call": "FootStepTwo", "arg": true } ] },
    "Run": { "length": 0.4, "loop": true, "rootMotion": 4, "events": [
        { "time": 0.05, "call": "FootStepOne", "arg": true },
        { "time": 0.25, "call": "FootStepTwo", "arg": true } ] }
  },
  "states": { "Walk": { "clip": "Walk" }, "Run": { "clip": "Run", "speed": 1.2 } },
  "default": "Walk",
  "transitions": [
    { "from": "Walk", "to": "Run", "when": ["Run", "Speed > 0.5"] },
    { "from": "Run", "to": "Walk", "when": ["!Run"] }
  ]
})";

void BM_HundredAnimatorsOneFrame(benchmark::State& state) {
    engine::SetLogEcho(false);
    std::string error;
    auto controller =
        engine::AnimationController::Parse(nlohmann::json::parse(kController), "bench.json", error);
    // A controller that fails to parse ends the benchmark with the parser's message, before
    // anything dereferences it.
    if (!controller) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Runtime runtime;
    std::vector<engine::Animator*> animators;
    std::vector<Feet*> feet;
    // The builder fills both vectors as the scene is made, so they are usable only after
    // LoadSceneNow. The pointers don't own the components.
    runtime.AddScene("Bench", [&](engine::Scene& s) {
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& o = s.CreateObject("Walker" + std::to_string(i));
            o.localPosition = {static_cast<float>(i), 0.f, 0.f};
            auto& a = o.Add<engine::Animator>();
            a.controller = controller;
            feet.push_back(&o.Add<Feet>());
            animators.push_back(&a);
        }
    });
    runtime.LoadSceneNow("Bench");
    // Speed is set once, above the 0.5 threshold, which leaves Run alone to decide the gait during
    // the timed loop.
    for (int i = 0; i < 100; ++i) animators[i]->SetFloat("Speed", 1.f);
    // Counts timed steps, and is raised before the test, so the first change comes on frame 60: 60
    // / 60 is odd and the even-numbered walkers run. On frame 120 the quotient is 2 and they walk
    // again.
    uint64_t frame = 0;
    for (auto _ : state) {
        // Half of them change gait every second, as characters start and stop running.
        if (++frame % 60 == 0)
            for (int i = 0; i < 100; i += 2) animators[i]->SetBool("Run", (frame / 60) % 2 == 1);
        runtime.Step(1.f / 60.f);
    }
    // Proof that the events were delivered: footsteps per frame over all 100.
    double steps = 0;
    for (const Feet* f : feet) steps += f->steps;
    // With everyone walking, two events per 0.6 s loop at 60 frames a second come to about 5.6
    // steps a frame for 100 walkers; a counter near zero would mean events were not arriving.
    state.counters["steps/frame"] = steps / static_cast<double>(frame);
}
BENCHMARK(BM_HundredAnimatorsOneFrame)->Unit(benchmark::kMicrosecond);

// What an enemy's decisions cost the animator each frame: three parameters set and a state
// tested, by name (a search of the controller's names) or by id (an index once resolved).
void BM_ParametersAndState(benchmark::State& state) {
    const bool byId = state.range(0) == 1;
    std::string error;
    auto controller =
        engine::AnimationController::Parse(nlohmann::json::parse(kController), "bench.json", error);
    if (!controller) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Runtime runtime;
    // Set by the scene builder below, so it stays null until LoadSceneNow has run.
    engine::Animator* animator = nullptr;
    runtime.AddScene("Bench", [&](engine::Scene& s) {
        animator = &s.CreateObject("Walker").Add<engine::Animator>();
        animator->controller = controller;
    });
    runtime.LoadSceneNow("Bench");
    // The ids are built outside the timed loop, so the id branch measures lookups by id without
    // the cost of making them.
    const engine::ParameterId run("Run"), speed("Speed");
    const engine::StateId walking("Base Layer.Walk");
    bool in = false;
    for (auto _ : state) {
        if (byId) {
            animator->SetFloat(speed, 1.f);
            // Run is written twice to make up three parameter writes; both branches must keep the
            // same calls for their times to compare. No Step runs in the loop, so no transition is
            // timed.
            animator->SetBool(run, false);
            animator->SetBool(run, false);
            in ^= animator->IsInState(walking);
        } else {
            animator->SetFloat("Speed", 1.f);
            animator->SetBool("Run", false);
            animator->SetBool("Run", false);
            in ^= animator->CurrentStateName() == "Base Layer.Walk";
        }
        // Folding each state test into this value and handing it to the library keeps the compiler
        // from dropping the test as unused.
        benchmark::DoNotOptimize(in);
    }
}
// Registers two runs, byId 0 for names and byId 1 for ids.
BENCHMARK(BM_ParametersAndState)->ArgName("byId")->Arg(0)->Arg(1);

}  // namespace
