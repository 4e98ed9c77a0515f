/*
 * Turns one run of the game into a replay file. The constructor encodes the header and then hooks
 * the runtime, the input and the store; their callbacks pass events to Add, which appends encoded
 * records to pending_, and WriteOut hands that buffer to the file's writer and empties it.
 * BeforeStep drives the timing: it counts steps, adds a state check every 60 and decides when to
 * write. Stop adds the ending and detaches, and once finished_ is set the callbacks add nothing
 * more.
 */
#include "app/replay/Recorder.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/replay/Fingerprint.h"
#include "app/replay/GameState.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/UiScreen.h"

namespace replay {

bool Recorder::Start(engine::Runtime& runtime, Options options, std::string& error) {
    std::FILE* file = std::fopen(options.path.c_str(), "wb");
    if (!file) {
        error = "--record " + options.path + ": " + std::strerror(errno);
        return false;
    }
    runtime.InstallService(std::make_unique<Recorder>(runtime, std::move(options), file));
    return true;
}

// Order matters: the header takes the seed, screen and store as they are before any hook is set,
// so what changes later is recorded as an event on top of it. The hooks capture this, so Detach
// has to clear them before the object goes.
Recorder::Recorder(engine::Runtime& runtime, Options options, std::FILE* file)
    : runtime_(runtime), options_(std::move(options)), writer_(file) {
    Header header;
    header.build = BuildId();
    header.content = ContentHash(engine::ContentDirectory() / "data");
    // The start is the same seed every time; a front end that wants variety reseeds, and that
    // is recorded.
    header.seed = engine::Runtime::kDefaultSeed;
    runtime_.SeedRandom(header.seed);
    header.headless = options_.headless;
    header.ads = options_.ads;
    const glm::vec2 screen = runtime_.GetService<ui::UiScreen>().size;
    header.screenWidth = screenW_ = screen.x;
    header.screenHeight = screenH_ = screen.y;
    if (const engine::Store* store = runtime_.FindService<engine::Store>())
        header.store = store->Contents();
    header.mode = options_.mode;
    EncodeHeader(header, pending_);

    runtime_.SetReplaySeam(this);
    runtime_.GetService<engine::Input>().SetFeedObserver(
        [this](const engine::Input::Feed& feed) { Fed(feed); });
    if (engine::Store* store = runtime_.FindService<engine::Store>())
        store->SetWriteObserver(
            [this](std::string_view key, const engine::StoreValue* value) { Wrote(key, value); });
    WriteOut();
}

Recorder::~Recorder() {
    // The runtime is going: no state to hash for an ending, so the file stops after its
    // last whole second, as a game that did not end cleanly.
    if (!finished_) {
        finished_ = true;
        Detach();
    }
    Finish();
}

void Recorder::Detach() {
    runtime_.SetReplaySeam(nullptr);
    if (auto* input = runtime_.FindService<engine::Input>()) input->SetFeedObserver(nullptr);
    if (auto* store = runtime_.FindService<engine::Store>()) store->SetWriteObserver(nullptr);
}

// An earlier Stop, such as at the size bound, is not repeated; failed_ keeps a failure from being
// logged twice.
bool Recorder::Finish() {
    if (!finished_) Stop(false);
    if (!writer_.Close() && !failed_) {
        engine::LogError("replay: " + options_.path + ": cannot be written");
        failed_ = true;
    }
    return !failed_;
}

// Pending steps go first, then an ending whose checksum covers everything up to it. finished_ is
// set before WriteOut, so the bound is not tested again and the call cannot come back here.
void Recorder::Stop(bool truncated) {
    Add(Steps{});  // the steps not written yet
    Ending ending;
    ending.truncated = truncated;
    ending.steps = steps_;
    ending.state = HashState(runtime_);
    std::string end;
    // Encoded into its own string because EncodeEnding sums all of the string it is given, and
    // Summed has already covered pending_.
    EncodeEnding(ending, end, Summed());
    pending_ += end;
    finished_ = true;
    Detach();
    WriteOut();
}

void Recorder::BeforeStep(float realDt) {
    if (finished_) return;
    if (const glm::vec2 screen = runtime_.GetService<ui::UiScreen>().size;
        screen.x != screenW_ || screen.y != screenH_) {
        screenW_ = screen.x;
        screenH_ = screen.y;
        Add(Screen{screenW_, screenH_});
    }
    if (realDt != stepTime_) {
        stepTime_ = realDt;
        Add(StepTime{realDt});
    }
    // Step 60 has run when steps_ is 60, so second 1 is checked here, before step 61 is counted.
    if (steps_ > 0 && steps_ % 60 == 0) {
        Add(Check{uint32_t(steps_ / 60), HashState(runtime_)});
        // To the file's writer every ten seconds, and at once past the bound: a crash loses
        // ten seconds at most.
        const bool over =
            options_.limitBytes > 0 && written_ + pending_.size() > options_.limitBytes;
        if ((over || steps_ % (60 * kSecondsPerWrite) == 0) && !WriteOut()) return;
    }
    ++steps_;
    ++pendingSteps_;
}

void Recorder::Reseeded(uint32_t seed) {
    if (Hears()) Add(Reseed{seed});
}

// Recorded even inside a step or while a Redone is alive, so it tests finished_ alone instead of
// Hears.
void Recorder::LoadCompleted() {
    if (!finished_) Add(LoadDone{steps_});
}

void Recorder::Fed(const engine::Input::Feed& feed) {
    if (!Hears()) return;
    using Kind = engine::Input::Feed::Kind;
    const glm::vec2 p = feed.position;
    switch (feed.kind) {
        case Kind::Pointer:
            Add(Pointer{p.x, p.y, feed.down});
            break;
        case Kind::Key:
            Add(Key{std::string(feed.key), feed.down});
            break;
        case Kind::Stick:
            Add(Stick{p.x, p.y});
            break;
        case Kind::Touch:
            Add(Touch{feed.touch, p.x, p.y, feed.down});
            break;
    }
}

// A null value becomes monostate, which the file stores as a deleted key.
void Recorder::Wrote(std::string_view key, const engine::StoreValue* value) {
    if (!Hears()) return;
    StoreWrite write{std::string(key), std::monostate{}};
    if (value) std::visit([&write](const auto& v) { write.value = v; }, *value);
    Add(write);
}

// Steps are only counted as they pass, and written as one run before the next event: 25 steps and
// then a key press give Steps{25}, Key. An empty Steps therefore only flushes the count.
void Recorder::Add(const Event& event) {
    if (pendingSteps_ > 0) {
        EncodeEvent(Steps{pendingSteps_}, pending_);
        pendingSteps_ = 0;
    }
    if (const Steps* steps = std::get_if<Steps>(&event); steps && steps->count == 0) return;
    if (!std::holds_alternative<Check>(event)) {
        EncodeEvent(event, pending_);
        return;
    }
    check_.clear();
    EncodeEvent(event, check_, Summed());
    pending_ += check_;
}

Checksum Recorder::Summed() {
    checksum_.Add(std::string_view(pending_).substr(summed_));
    summed_ = pending_.size();
    return checksum_;
}

bool Recorder::WriteOut() {
    if (failed_ || pending_.empty()) return !failed_;
    if (writer_.Failed()) {
        engine::LogError("replay: " + options_.path +
                         ": cannot be written; the rest of this game is not recorded");
        failed_ = true;
        if (!finished_) {
            finished_ = true;
            Detach();
        }
        return false;
    }
    if (!finished_ && options_.limitBytes > 0 && written_ + pending_.size() > options_.limitBytes) {
        const size_t mb = options_.limitBytes >> 20;
        engine::Log(
            "replay: " + options_.path + " reached its bound of " +
            (mb > 0 ? std::to_string(mb) + " MB" : std::to_string(options_.limitBytes) + " bytes") +
            " at second " + std::to_string(steps_ / 60) +
            "; the rest of this game is not recorded");
        // What is pending up to here is kept; the ending closes it.
        Stop(true);
        return false;
    }
    // Before the buffer is cleared, or bytes not summed yet would drop out of every later
    // checksum.
    Summed();
    writer_.Write(pending_);
    written_ += pending_.size();
    pending_.clear();
    summed_ = 0;
    return true;
}

// Adds the event first, then raises quiet_, which makes Hears false until the destructor lowers
// it. With one nested in another only the outer event is recorded; a count rather than a flag
// keeps things quiet until the outer one ends too.
Recorder::Redone::Redone(engine::Runtime& runtime, const Event& event) : recorder_(Of(runtime)) {
    if (!recorder_) return;
    if (recorder_->Hears()) recorder_->Add(event);
    ++recorder_->quiet_;
}

Recorder::Redone::~Redone() {
    if (recorder_) --recorder_->quiet_;
}

std::string NamingTheReplay(std::string line, engine::Runtime& runtime) {
    if (const Recorder* recorder = Recorder::Of(runtime))
        line += " (this game's replay: " + recorder->Path() + ")";
    return line;
}

}  // namespace replay
