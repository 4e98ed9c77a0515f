#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No sound device: remembers what played so tests and the driver can see it — a count per
// clip for the whole run and the latest requests in full, so a headless run of any length
// stays bounded. Playing state itself is kept by the mixer, so it is the same with any
// backend.
class NullBackend : public AudioBackend {
  public:
    static constexpr size_t kKeptPlays = 256;

    const char* Name() const override { return "null"; }
    void OnPlay(const PlayRecord& record) override;
    void Submit(std::vector<VoiceFrame> voices) override { voices_ = std::move(voices); }

    // The latest kKeptPlays requests, oldest first.
    const std::deque<PlayRecord>& Plays() const { return plays_; }
    // Every play of the clip since the start or the last ClearPlays.
    int CountPlays(std::string_view clipName) const;
    void ClearPlays();
    // The voices of the last frame.
    const std::vector<VoiceFrame>& Voices() const { return voices_; }

  private:
    std::deque<PlayRecord> plays_;
    std::map<std::string, int, std::less<>> counts_;
    std::vector<VoiceFrame> voices_;
};

}  // namespace engine
