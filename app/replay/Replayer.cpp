/*
 * Drives a prepared runtime through a recorded list of events and compares hashes of its state
 * with the recorded ones. Each Step call applies the events before the next step, then runs that
 * step. Meanwhile the runtime calls back through the replay seam, which counts steps and says when
 * background loads complete. A mismatch, a command that cannot be run or the end of the list sets
 * done_, and from then on Step only returns false.
 */
#include "app/replay/Replayer.h"

#include "app/replay/Fingerprint.h"
#include "app/replay/GameState.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/Store.h"
#include "engine/ui/UiScreen.h"

namespace replay {

// The build is compared first, so when both hashes differ only the build is named.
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
    // Emptied first, so a key the recording did not start with cannot linger and change play.
    for (const auto& [key, value] : store.Contents()) store.DeleteKey(key);
    for (const auto& [key, value] : header.store) store.Set(key, value);
    runtime.SeedRandom(header.seed);
    runtime.GetService<ui::UiScreen>().size = {header.screenWidth, header.screenHeight};
    if (!header.headless) runtime.GetService<engine::RenderWorld>().SetPosing(true);
}

// Keeps references to the runtime, the replay and the stream, so all three must outlive the
// player.
Replayer::Replayer(engine::Runtime& runtime, const Replay& replay, SceneStarter startScene,
                   std::ostream& out, CommandPlayer playCommand)
    : runtime_(runtime),
      replay_(replay),
      startScene_(std::move(startScene)),
      playCommand_(std::move(playCommand)),
      out_(out) {
    // Gathered before play: Step reads events between steps, but a load completes within one, so
    // its step must be known ahead.
    for (const Event& e : replay.events)
        if (const LoadDone* done = std::get_if<LoadDone>(&e)) loadsDue_.push_back(done->step);
    runtime_.SetReplaySeam(this);
}

Replayer::~Replayer() {
    runtime_.SetReplaySeam(nullptr);
}

// Background loads complete at the steps they completed at when recorded.
std::optional<bool> Replayer::CompleteLoadNow() {
    // Only the front is compared, so the steps must be in ascending order. With 40, 40, 75 queued,
    // step 40 answers yes until LoadCompleted has dropped both 40s.
    return !loadsDue_.empty() && loadsDue_.front() == steps_;
}

void Replayer::LoadCompleted() {
    if (!loadsDue_.empty()) loadsDue_.pop_front();
}

bool Replayer::Step() {
    // With Steps 60, Check, Steps 60, the first 60 calls use up the run; call 61 applies the
    // check, takes the next run and plays its first step. A run of 0 falls through to the next
    // event.
    while (!done_ && leftInRun_ == 0) {
        if (next_ == replay_.events.size()) return End();
        const Event& event = replay_.events[next_++];
        if (const Steps* s = std::get_if<Steps>(&event))
            leftInRun_ = s->count;
        else
            Apply(event);
    }
    // An event just applied may have ended play; the step after it must not run.
    if (done_) return false;
    --leftInRun_;
    runtime_.Step(stepTime_);
    return true;
}

void Replayer::Apply(const Event& event) {
    auto& input = runtime_.GetService<engine::Input>();
    engine::Store& store = engine::Store::Of(runtime_);
    if (const StepTime* t = std::get_if<StepTime>(&event)) {
        stepTime_ = t->seconds;
    } else if (const Check* c = std::get_if<Check>(&event)) {
        if (Agrees(c->state, "second " + std::to_string(c->second))) ++checks_;
    } else if (std::holds_alternative<LoadDone>(event)) {
        // Played by CompleteLoadNow.
    } else {
        // Counts whatever is neither a step time, a check nor a load, so reseeds and screen
        // changes are in the total too.
        ++inputs_;
        if (const Pointer* p = std::get_if<Pointer>(&event)) {
            input.SetPointer({p->x, p->y}, p->down);
        } else if (const Key* k = std::get_if<Key>(&event)) {
            input.SetKey(k->name, k->down);
        } else if (const Stick* st = std::get_if<Stick>(&event)) {
            input.SetStick({st->x, st->y});
        } else if (const Touch* to = std::get_if<Touch>(&event)) {
            input.SetTouch(to->id, {to->x, to->y}, to->down);
        } else if (const StoreWrite* w = std::get_if<StoreWrite>(&event)) {
            std::visit(
                [&store, &w](const auto& v) {
                    // The visitor sees a const reference, hence the decay before comparing types.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                        store.DeleteKey(w->key);  // a write that removed the key
                    else
                        store.Set(w->key, v);
                },
                w->value);
        } else if (const SceneStart* scene = std::get_if<SceneStart>(&event)) {
            startScene_(runtime_, scene->scene);
        } else if (const Command* command = std::get_if<Command>(&event)) {
            if (playCommand_) {
                playCommand_(command->words);
            } else {
                out_ << "replay: step " << steps_ << " runs a script's command ("
                     << command->words[0] << ") that this player cannot run\n";
                status_ = 1;
                // Going on without the command's effect would no longer be the recorded run.
                done_ = true;
            }
        } else if (const Reseed* r = std::get_if<Reseed>(&event)) {
            runtime_.SeedRandom(r->seed);
        } else if (const Screen* sc = std::get_if<Screen>(&event)) {
            runtime_.GetService<ui::UiScreen>().size = {sc->width, sc->height};
        }
    }
}

bool Replayer::Agrees(const StateHash& recorded, const std::string& when) {
    const std::string what = Differences(recorded, HashState(runtime_));
    if (what.empty()) return true;
    out_ << "replay: diverges at " << when << ": " << what << " differ\n";
    status_ = 1;
    done_ = true;
    return false;
}

bool Replayer::End() {
    done_ = true;
    const Ending& end = replay_.ending;
    // This last comparison is not added to checks_, which counts only the checks among the events.
    if (end.present && !Agrees(end.state, "the end (step " + std::to_string(end.steps) + ")"))
        return false;
    out_ << "replay: " << checks_ << " s checked, " << steps_ << " steps, " << inputs_
         << " inputs, every check agrees";
    if (!end.present)
        out_ << "; the recording stops there (the game did not end cleanly)";
    else if (end.truncated)
        out_ << "; the recording stopped there at its size bound";
    out_ << "\n";
    return false;
}

}  // namespace replay
