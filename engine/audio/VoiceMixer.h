#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Turns the mixer's voice lists into stereo float samples for a device: carries each voice's
// cursor from list to list, resamples, sums with headroom and limits the sum so overlapping
// sounds never clip. Owned by one thread (the device's); plain data, no device needed.
class VoiceMixer {
  public:
    static constexpr float kHeadroom = 0.6f;  // a lone full-scale sound plays at this gain
    static constexpr float kCeiling = 0.98f;  // no output sample goes above this
    static constexpr float kReleaseSeconds = 0.25f;

    explicit VoiceMixer(int outputRate);

    // The latest list from the main thread (sorted by id). A voice seen before keeps its
    // cursor; a new one starts at the main thread's playhead.
    void Adopt(std::shared_ptr<const std::vector<VoiceFrame>> latest);
    // Writes `frames` interleaved stereo frames. Returns the loudest output sample.
    float Mix(float* out, int frames);

    // The limiter's gain right now (1 when nothing is loud).
    float LimiterGain() const { return gain_; }

  private:
    int rate_;
    float release_;  // per-sample recovery factor
    float gain_ = 1.f;
    std::shared_ptr<const std::vector<VoiceFrame>> voices_;
    std::vector<double> cursors_;  // per voice, in clip samples
    std::vector<uint64_t> cursorIds_;
    std::vector<double> nextCursors_;
    std::vector<uint64_t> nextIds_;
    std::vector<float> sum_;
};

}  // namespace engine
