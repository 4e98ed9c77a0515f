#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace engine {

class SoundSource;

// Keeps every sounding voice of a runtime and its playhead, advanced each frame by game
// time (or real time for sources that ignore the time scale), and hands the voices to a
// backend: the null backend by default, a sound device once the window asks for one.
// IsPlaying therefore means the same headless and windowed.
class Mixer : public Service {
  public:
    explicit Mixer(Runtime& runtime);
    ~Mixer() override;

    // Multiplies every voice; clamped to 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }
    // Multiplies every voice but those of music sources (SoundSource::music); clamped to 0..1.
    void SetSoundVolume(float volume);
    float SoundVolume() const { return sound_; }
    // What `source`'s clip sounds at now: its volume, the sound volume unless it is music, the
    // master volume.
    float Gain(const SoundSource& source) const { return GainOf(Voice{}, &source); }

    void UseNullBackend();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() const { return *backend_; }

    // The latest Play and play-once requests (kept by the null backend; empty with a device).
    const std::deque<PlayRecord>& Plays() const;
    int CountPlays(std::string_view clipName) const;
    void ClearPlays();

    // A play-once that belongs to no source (interface sounds). Runs on real time, so it
    // sounds in a paused game too.
    void PlayOneShot(ClipPtr clip, float volume = 1.f, std::string owner = {});

    int VoiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    friend class SoundSource;

    struct Voice {
        uint64_t id = 0;
        Ref<SoundSource> source;  // empty for sourceless sounds
        bool sourceless = false;
        ClipPtr clip;
        float volumeScale = 1.f;
        bool oneShot = false;
        bool paused = false;
        double position = 0;
        uint64_t startFrame = 0;  // no time elapses for a voice in the frame it started
    };

    void Start(SoundSource& source, ClipPtr clip, float volumeScale, bool oneShot);
    void StopSource(const SoundSource& source);
    void PauseSource(const SoundSource& source, bool paused);
    bool IsPlaying(const SoundSource& source) const;
    double PlayTime(const SoundSource& source) const;
    void Record(const ClipPtr& clip, std::string object, float volume, bool oneShot);
    float GainOf(const Voice& v, const SoundSource* source) const;
    void Update();

    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;  // in id order
    uint64_t nextId_ = 1;
    float master_ = 1.f;
    float sound_ = 1.f;
};

}  // namespace engine
