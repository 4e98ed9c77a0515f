#include "app/replay/Replayer.h"

#include <deque>

#include "app/replay/Fingerprint.h"
#include "app/replay/GameState.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/Store.h"
#include "engine/ui/UiScreen.h"

namespace replay {
namespace {

// Background loads complete at the steps they completed at when recorded.
class RecordedLoads : public engine::ReplaySeam {
  public:
    explicit RecordedLoads(const Replay& replay) {
        for (const Event& e : replay.events)
            if (const LoadDone* done = std::get_if<LoadDone>(&e)) due_.push_back(done->step);
    }
    uint64_t steps = 0;  // the step in progress, counted from 1

  private:
    void BeforeStep(float) override { ++steps; }
    std::optional<bool> CompleteLoadNow() override {
        return !due_.empty() && due_.front() == steps;
    }
    void LoadCompleted() override {
        if (!due_.empty()) due_.pop_front();
    }
    std::deque<uint64_t> due_;
};

}  // namespace

std::string Refusal(const Header& header, uint64_t build, uint64_t content) {
    if (header.build != build)
        return "recorded by another build of the game (its id " + Hex(header.build) +
               ", this one " + Hex(build) + "); replay it with the build that recorded it";
    if (header.content != content)
        return "recorded on other content tables (their hash " + Hex(header.content) + ", these " +
               Hex(content) + ")";
    return {};
}

void PrepareStart(engine::Runtime& runtime, const Header& header) {
    engine::Store& store = engine::Store::Of(runtime);
    for (const auto& [key, value] : store.Contents()) store.DeleteKey(key);
    for (const auto& [key, value] : header.store)
        std::visit(
            [&store, &key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>)
                    store.SetInt(key, v);
                else if constexpr (std::is_same_v<V, float>)
                    store.SetFloat(key, v);
                else
                    store.SetString(key, v);
            },
            value);
    runtime.SeedRandom(header.seed);
    runtime.GetService<ui::UiScreen>().size = {header.screenWidth, header.screenHeight};
    if (!header.headless) runtime.GetService<engine::RenderWorld>().SetPosing(true);
}

int Play(engine::Runtime& runtime, const Replay& replay,
         const std::function<void(engine::Runtime&, const std::string&)>& startScene,
         std::ostream& out, const std::function<bool()>& pace) {
    RecordedLoads loads(replay);
    runtime.SetReplaySeam(&loads);
    struct Detach {
        engine::Runtime& runtime;
        ~Detach() { runtime.SetReplaySeam(nullptr); }
    } detach{runtime};

    auto& input = runtime.GetService<engine::Input>();
    engine::Store& store = engine::Store::Of(runtime);
    float stepTime = 1.f / 60.f;
    uint32_t checks = 0;
    size_t inputs = 0;  // fed to the input, the store or the scene from outside the game
    const auto differs = [&](const StateHash& recorded, const std::string& when) {
        const std::string what = Differences(recorded, HashState(runtime));
        if (what.empty()) return false;
        out << "replay: diverges at " << when << ": " << what << " differ\n";
        return true;
    };
    for (const Event& event : replay.events) {
        if (!std::holds_alternative<Steps>(event) && !std::holds_alternative<Check>(event) &&
            !std::holds_alternative<StepTime>(event) && !std::holds_alternative<LoadDone>(event))
            ++inputs;
        if (const Steps* s = std::get_if<Steps>(&event)) {
            for (uint32_t i = 0; i < s->count; ++i) {
                runtime.Step(stepTime);
                if (pace && !pace()) return 0;
            }
        } else if (const StepTime* t = std::get_if<StepTime>(&event)) {
            stepTime = t->seconds;
        } else if (const Pointer* p = std::get_if<Pointer>(&event)) {
            input.SetPointer({p->x, p->y}, p->down);
        } else if (const Key* k = std::get_if<Key>(&event)) {
            input.SetKey(k->name, k->down);
        } else if (const Stick* st = std::get_if<Stick>(&event)) {
            input.SetStick({st->x, st->y});
        } else if (const Touch* to = std::get_if<Touch>(&event)) {
            input.SetTouch(to->id, {to->x, to->y}, to->down);
        } else if (const StoreWrite* w = std::get_if<StoreWrite>(&event)) {
            if (const int* i = std::get_if<int>(&w->value))
                store.SetInt(w->key, *i);
            else if (const float* f = std::get_if<float>(&w->value))
                store.SetFloat(w->key, *f);
            else if (const std::string* str = std::get_if<std::string>(&w->value))
                store.SetString(w->key, *str);
            else
                store.DeleteKey(w->key);
        } else if (const SceneStart* scene = std::get_if<SceneStart>(&event)) {
            startScene(runtime, scene->scene);
        } else if (const Reseed* r = std::get_if<Reseed>(&event)) {
            runtime.SeedRandom(r->seed);
        } else if (const Screen* sc = std::get_if<Screen>(&event)) {
            runtime.GetService<ui::UiScreen>().size = {sc->width, sc->height};
        } else if (const Check* c = std::get_if<Check>(&event)) {
            if (differs(c->state, "second " + std::to_string(c->second))) return 1;
            ++checks;
        }
    }
    const Ending& end = replay.ending;
    if (end.present && differs(end.state, "the end (step " + std::to_string(end.steps) + ")"))
        return 1;
    out << "replay: " << checks << " s checked, " << loads.steps << " steps, " << inputs
        << " inputs, every check agrees";
    if (!end.present)
        out << "; the recording stops there (the game did not end cleanly)";
    else if (end.truncated)
        out << "; the recording stopped there at its size bound";
    out << "\n";
    return 0;
}

}  // namespace replay
