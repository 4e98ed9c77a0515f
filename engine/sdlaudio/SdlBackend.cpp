#include "engine/sdlaudio/SdlBackend.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"

namespace engine {

struct SdlBackend::State {
    SDL_AudioDeviceID device = 0;
    std::string driver;

    std::mutex mutex;  // guards `pending` only
    std::shared_ptr<const std::vector<VoiceFrame>> pending;

    VoiceMixer mixer{kRate};  // device thread only

    std::atomic<uint64_t> framesMixed{0};
    std::atomic<float> peak{0.f};

    void Mix(float* out, int frames) {
        std::shared_ptr<const std::vector<VoiceFrame>> latest;
        {
            std::lock_guard lock(mutex);
            // Moving out leaves `pending` null, so a callback with no new list mixes on with what
            // the mixer has. Adopting happens after the lock is released, to keep Submit's wait
            // short.
            latest = std::move(pending);
        }
        if (latest) mixer.Adopt(std::move(latest));
        peak.store(mixer.Mix(out, frames), std::memory_order_relaxed);
        framesMixed.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    }
};

namespace {
// ALSA reaches sound cards through /dev/snd, and sound servers through plugins SDL has drivers
// of its own for. Without a card, SDL's drivers that end in ALSA (alsa, and sndio through it)
// can only fail, and the library writes each failure to stderr line by line: SDL is asked for
// the others (unless the player named a driver). "disk" and "dummy" are never real devices.
void SkipAlsaWithoutASoundCard() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::filesystem::exists("/dev/snd")) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
}

void Callback(void* user, Uint8* stream, int bytes) {
    auto* state = static_cast<SdlBackend::State*>(user);
    // A stereo frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
    state->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return nullptr;
    };
    SkipAlsaWithoutASoundCard();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());

    auto state = std::make_unique<State>();
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = state.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device really takes.
    state->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (state->device == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    state->driver = driver ? driver : "";
    SDL_PauseAudioDevice(state->device, 0);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state)));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlBackend::~SdlBackend() {
    // Must finish before `state_` is destroyed, since the callback uses it.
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
    // Relaxed is enough for a lone counter: no other data is read on the strength of it.
    return state_->framesMixed.load(std::memory_order_relaxed);
}
float SdlBackend::LastPeak() const {
    return state_->peak.load(std::memory_order_relaxed);
}
const std::string& SdlBackend::Driver() const {
    return state_->driver;
}

bool UseSdlBackend(Mixer& mixer) {
    std::string reason;
    auto device = SdlBackend::Open(&reason);
    if (!device) {
        Log("audio: no sound device (" + reason + "), playing silently");
        return false;
    }
    mixer.SetBackend(std::move(device));
    return true;
}

}  // namespace engine
