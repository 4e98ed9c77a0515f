/*
 * Keeps a list of voices, each a clip with its own playhead. Once a frame, in the Late phase,
 * Update moves the playheads, drops finished voices and hands the rest to the backend with their
 * gains worked out. Private methods, open to the friend SoundSource, start, pause and stop a
 * source's voices, while PlayOneShot adds voices without a source. A request reaches the backend
 * at once through Record, but its voice is first submitted at the next Update.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Mixer::Mixer(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullBackend>()) {
    // The lambda keeps `this`, so the mixer must stay alive for as long as the runtime runs its
    // Late systems.
    runtime.AddSystem(Phase::Late, [this] { Update(); });
}

Mixer::~Mixer() = default;

void Mixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
}

void Mixer::SetSoundVolume(float volume) {
    // std::clamp passes NaN through, since every comparison with it is false, so NaN is turned
    // into silence first.
    sound_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

void Mixer::UseNullBackend() {
    backend_ = std::make_unique<NullBackend>();
}

void Mixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

const std::deque<PlayRecord>& Mixer::Plays() const {
    static const std::deque<PlayRecord> none;
    const auto* null = dynamic_cast<const NullBackend*>(backend_.get());
    return null ? null->Plays() : none;
}

int Mixer::CountPlays(std::string_view clipName) const {
    const auto* null = dynamic_cast<const NullBackend*>(backend_.get());
    return null ? null->CountPlays(clipName) : 0;
}

void Mixer::ClearPlays() {
    if (auto* null = dynamic_cast<NullBackend*>(backend_.get())) null->ClearPlays();
}

void Mixer::Record(const ClipPtr& clip, std::string object, float volume, bool oneShot) {
    const Clock& c = runtime_.Time();
    backend_->OnPlay({clip->Name(), std::move(object), std::clamp(volume, 0.f, 1.f), oneShot,
                      c.gameTime, c.realTime});
}

void Mixer::Start(SoundSource& source, ClipPtr clip, float volumeScale, bool oneShot) {
    Record(clip, source.Object().name, source.volume * volumeScale, oneShot);
    if (!oneShot) {
        // Play restarts: the clip's previous voice gives way to a fresh one.
        std::erase_if(voices_, [&](const Voice& v) {
            return !v.oneShot && !v.sourceless && v.source.Get() == &source;
        });
    }
    // An empty clip is recorded, and as a Play it still ends the previous voice, but it never
    // becomes a voice itself.
    if (clip->SampleCount() == 0) return;
    Voice v;
    // Ids only grow and voices are appended, which keeps voices_ in id order.
    v.id = nextId_++;
    v.source = &source;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.startFrame = runtime_.Time().frame;
    voices_.push_back(std::move(v));
}

void Mixer::PlayOneShot(ClipPtr clip, float volume, std::string owner) {
    if (!clip) return;
    Record(clip, std::move(owner), volume, true);
    if (clip->SampleCount() == 0) return;
    Voice v;
    v.id = nextId_++;
    v.sourceless = true;
    v.clip = std::move(clip);
    v.volumeScale = volume;
    v.oneShot = true;
    v.startFrame = runtime_.Time().frame;
    voices_.push_back(std::move(v));
}

void Mixer::StopSource(const SoundSource& source) {
    std::erase_if(voices_,
                  [&](const Voice& v) { return !v.sourceless && v.source.Get() == &source; });
}

void Mixer::PauseSource(const SoundSource& source, bool paused) {
    for (Voice& v : voices_)
        if (!v.sourceless && v.source.Get() == &source) v.paused = paused;
}

bool Mixer::IsPlaying(const SoundSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return !v.sourceless && !v.paused && v.source.Get() == &source;
    });
}

double Mixer::PlayTime(const SoundSource& source) const {
    for (const Voice& v : voices_)
        if (!v.sourceless && !v.oneShot && v.source.Get() == &source) return v.position;
    return 0.0;
}

float Mixer::GainOf(const Voice& v, const SoundSource* source) const {
    if (!source) return std::clamp(v.volumeScale, 0.f, 1.f) * sound_ * master_;
    if (source->mute) return 0.f;
    const float group = source->music ? 1.f : sound_;
    // The product is clamped before the group and master volumes apply: volume 0.8 at scale 1.5
    // gives 1.2, cut to 1; sound 0.5 and master 0.5 then make it 0.25.
    return std::clamp(source->volume * v.volumeScale, 0.f, 1.f) * group * master_;
}

void Mixer::Update() {
    const Clock& c = runtime_.Time();
    std::vector<VoiceFrame> frames;
    frames.reserve(voices_.size());
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        const SoundSource* source = v.source.Get();
        // The sourceless flag tells a voice that never had a source from one whose source is gone;
        // only the latter is dropped.
        if (!v.sourceless && (!source || !source->IsLive())) continue;
        const bool realTime = v.sourceless || source->ignoreTimeScale;
        if (!v.paused && v.startFrame != c.frame)
            v.position += realTime ? c.realDeltaTime : c.deltaTime;
        const bool loops = !v.oneShot && source && source->loop;
        const double length = v.clip->Length();
        if (v.position >= length) {
            if (!loops) continue;
            // A loop keeps the overshoot: with a 2 s clip, a playhead at 2.05 goes on from 0.05.
            v.position = std::fmod(v.position, length);
        }
        const bool standsStill = v.paused || (!realTime && c.timeScale == 0.f);
        frames.push_back({v.id, v.clip, GainOf(v, source), loops, standsStill, v.position});
        // Survivors slide down over dropped slots in their old order, so the frames stay sorted by
        // id.
        if (kept != i) voices_[kept] = std::move(v);
        ++kept;
    }
    voices_.resize(kept);
    backend_->Submit(std::move(frames));
}

}  // namespace engine
