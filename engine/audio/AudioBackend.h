#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One Play or play-once request, as the mixer saw it.
struct PlayRecord {
    std::string clip;    // clip name
    std::string object;  // name of the source's scene object ("" for sourceless sounds)
    float volume = 1.f;  // source volume × volume scale, clamped to 0..1 (before master)
    bool oneShot = false;
    double gameTime = 0;
    double realTime = 0;
};

// What one voice should sound like right now. Sent to the backend once per frame.
struct VoiceFrame {
    uint64_t id = 0;  // stable for the life of the voice; a new Play is a new id
    ClipPtr clip;
    float gain = 1.f;  // final: volume × scale × master, 0 when muted
    bool loop = false;
    bool paused = false;  // stands still: paused, or game-time sound at time scale 0
    double position = 0;  // the main thread's playhead, seconds
};

// Where the mixer's voices end up: nowhere (headless) or a sound device.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Every Play and play-once, at the moment it is asked for.
    virtual void OnPlay(const PlayRecord& record) = 0;
    // The sounding voices, once per frame after the playheads advanced; sorted by id.
    virtual void Submit(std::vector<VoiceFrame> voices) = 0;
};

}  // namespace engine
