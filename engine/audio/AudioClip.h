#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples (-1..1) at a sample rate. Immutable once made, so clips are
// shared freely between sources, the mixer and the audio thread.
class AudioClip {
  public:
    static constexpr int kDefaultRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    size_t SampleCount() const { return samples_.size(); }
    // Seconds.
    float Length() const { return length_; }
    // Largest absolute sample value.
    float Peak() const;

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    float length_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

inline ClipPtr MakeClip(std::string name, std::vector<float> samples,
                        int sampleRate = AudioClip::kDefaultRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
