#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No sound device: remembers every play request so tests and the driver can see what
// played. Playing state itself is kept by the mixer, so it is the same with any backend.
class NullBackend : public AudioBackend {
  public:
    const char* Name() const override { return "null"; }
    void OnPlay(const PlayRecord& record) override { plays_.push_back(record); }
    void Submit(std::vector<VoiceFrame> voices) override { voices_ = std::move(voices); }

    const std::vector<PlayRecord>& Plays() const { return plays_; }
    int CountPlays(std::string_view clipName) const;
    void ClearPlays() { plays_.clear(); }
    // The voices of the last frame.
    const std::vector<VoiceFrame>& Voices() const { return voices_; }

  private:
    std::vector<PlayRecord> plays_;
    std::vector<VoiceFrame> voices_;
};

}  // namespace engine
