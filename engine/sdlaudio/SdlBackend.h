#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

// Plays the mixer's voices on the default sound device (float stereo, 44100 Hz). The
// device's own thread mixes; each frame's voice list reaches it through a short lock.
class SdlBackend : public AudioBackend {
  public:
    static constexpr int kRate = 44100;

    // Null (and `reason` set) when there is no usable device.
    static std::unique_ptr<SdlBackend> Open(std::string* reason);
    ~SdlBackend() override;

    const char* Name() const override { return "sdl"; }
    void OnPlay(const PlayRecord&) override {}
    void Submit(std::vector<VoiceFrame> voices) override;

    // Kept by the device thread: sample frames mixed so far, loudest sample of the last
    // buffer, and the driver in use.
    uint64_t FramesMixed() const;
    float LastPeak() const;
    const std::string& Driver() const;

    struct State;

  private:
    explicit SdlBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Opens the sound device for `mixer`. Without one: a log line, the null backend stays, false.
bool UseSdlBackend(Mixer& mixer);

}  // namespace engine
