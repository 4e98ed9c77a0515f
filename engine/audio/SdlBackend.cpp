/*
 * Plays lists of voices through an SDL audio device. Submit leaves the newest list in `pending`;
 * the device thread enters through Callback, and Mix takes that list, has Adopt match playback
 * positions to it and adds the voices into stereo float output. The mutex covers only that
 * hand-over, the cursors and the adopted list belong to the device thread alone, and the two
 * counters travel back through atomics.
 */
#include "engine/audio/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {

struct SdlBackend::State {
    SDL_AudioDeviceID device = 0;
    std::string driver;

    std::mutex mutex;  // guards `pending` only
    std::shared_ptr<const std::vector<VoiceFrame>> pending;

    // Device thread only.
    std::shared_ptr<const std::vector<VoiceFrame>> voices;
    std::vector<double> cursors;  // per voice, in clip samples
    std::vector<uint64_t> cursorIds;
    std::vector<double> nextCursors;
    std::vector<uint64_t> nextIds;

    // Written by the device thread at the end of each Mix and read by other threads. Each is a
    // separate figure that orders no other data, so relaxed access is enough.
    std::atomic<uint64_t> framesMixed{0};
    std::atomic<float> peak{0.f};

    void Adopt(std::shared_ptr<const std::vector<VoiceFrame>> latest);
    void Mix(float* out, int frames);
};

// Carries each voice's cursor over from the previous list by id (both lists are in id
// order); a voice seen for the first time starts at the main thread's playhead.
void SdlBackend::State::Adopt(std::shared_ptr<const std::vector<VoiceFrame>> latest) {
    nextCursors.clear();
    nextIds.clear();
    // One forward walk over both lists is enough because ids ascend. With old ids 3, 5 and new ids
    // 5, 8, voice 3 is skipped, 5 keeps its cursor, and 8 starts at position times rate: 0.5 s at
    // 44100 Hz is sample 22050.
    size_t old = 0;
    for (const VoiceFrame& v : *latest) {
        while (old < cursorIds.size() && cursorIds[old] < v.id) ++old;
        if (old < cursorIds.size() && cursorIds[old] == v.id)
            nextCursors.push_back(cursors[old]);
        else
            nextCursors.push_back(v.position * v.clip->SampleRate());
        nextIds.push_back(v.id);
    }
    // Swapping keeps the capacity of both pairs of vectors, so later lists of similar size need no
    // allocation on the device thread.
    std::swap(cursors, nextCursors);
    std::swap(cursorIds, nextIds);
    voices = std::move(latest);
}

void SdlBackend::State::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.f);
    std::shared_ptr<const std::vector<VoiceFrame>> latest;
    {
        std::lock_guard lock(mutex);
        // Moving out leaves `pending` null, so a block with no new Submit goes on with the voices
        // already adopted.
        latest = std::move(pending);
    }
    if (latest) Adopt(std::move(latest));

    if (voices) {
        for (size_t i = 0; i < voices->size(); ++i) {
            const VoiceFrame& v = (*voices)[i];
            // A paused voice skips the loop below, so its cursor stays put and playback resumes
            // from the same sample.
            if (v.paused) continue;
            const std::vector<float>& s = v.clip->Samples();
            const double n = static_cast<double>(s.size());
            // Clip samples to advance per output frame: a clip at half of kRate gives 0.5, so each
            // of its samples spans two frames.
            const double step = static_cast<double>(v.clip->SampleRate()) / kRate;
            double& cursor = cursors[i];
            for (int f = 0; f < frames; ++f) {
                // A finished one-shot adds nothing more and keeps its cursor past the end. A loop
                // wraps with its fraction kept, so with 1000 samples 1000.5 becomes 0.5 and the
                // pitch does not waver.
                if (cursor >= n) {
                    if (!v.loop) break;
                    cursor = std::fmod(cursor, n);
                }
                const size_t a = static_cast<size_t>(cursor);
                // The last sample of a loop blends towards sample 0 to hide the seam; without
                // looping it blends with itself.
                const size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
                const float t = static_cast<float>(cursor - static_cast<double>(a));
                const float sample = v.gain * (s[a] + (s[b] - s[a]) * t);
                out[2 * f] += sample;
                out[2 * f + 1] += sample;
                cursor += step;
            }
        }
    }

    float loudest = 0.f;
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.f, 1.f);
        loudest = std::max(loudest, std::fabs(out[i]));
    }
    peak.store(loudest, std::memory_order_relaxed);
    framesMixed.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

namespace {
void Callback(void* user, Uint8* stream, int bytes) {
    auto* state = static_cast<SdlBackend::State*>(user);
    // SDL counts bytes, Mix counts stereo frames of two 4-byte floats: 8192 bytes are 1024 frames.
    state->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());

    auto state = std::make_unique<State>();
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    // The device keeps this raw pointer. The State stays at the same heap address when its
    // unique_ptr is moved into the backend.
    want.userdata = state.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device really takes.
    state->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (state->device == 0) {
        // The message is copied before the subsystem shuts down, since later SDL calls may change
        // it.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    state->driver = driver ? driver : "";
    // SDL opens a device paused; the callback starts running only here, once the state is filled
    // in.
    SDL_PauseAudioDevice(state->device, 0);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state)));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlBackend::~SdlBackend() {
    SDL_CloseAudioDevice(state_->device);  // joins the device thread
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlBackend::Submit(std::vector<VoiceFrame> voices) {
    auto next = std::make_shared<const std::vector<VoiceFrame>>(std::move(voices));
    {
        std::lock_guard lock(state_->mutex);
        std::swap(state_->pending, next);
    }
    // `next` now holds a list the device never picked up; it is freed here, off the lock.
}

uint64_t SdlBackend::FramesMixed() const {
    return state_->framesMixed.load(std::memory_order_relaxed);
}
float SdlBackend::LastPeak() const {
    return state_->peak.load(std::memory_order_relaxed);
}
const std::string& SdlBackend::Driver() const {
    return state_->driver;
}

}  // namespace engine
