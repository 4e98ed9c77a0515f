/*
 * Derives a clip's length once, at construction, while Peak rescans the samples on each call.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// length_ is computed from samples_ and sampleRate_, so it must stay declared after both.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_)) {}

float AudioClip::Peak() const {
    float peak = 0.f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
