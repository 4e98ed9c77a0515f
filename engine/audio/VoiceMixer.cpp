/*
 * Resamples the current voice list to the output rate, sums it to mono and writes the limited
 * result to both stereo channels. Adopt takes a new list and rebuilds the cursors to match it
 * index for index; Mix advances those cursors, so playback carries on from block to block. Before
 * the first Adopt, Mix writes silence.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// After kReleaseSeconds the gain's distance from 1 has shrunk to 1/e, about 37%. At 48000 Hz the
// factor is exp(-1/12000) per sample.
VoiceMixer::VoiceMixer(int outputRate)
    : rate_(outputRate),
      release_(std::exp(-1.f / (kReleaseSeconds * static_cast<float>(outputRate)))) {}

void VoiceMixer::Adopt(std::shared_ptr<const std::vector<VoiceFrame>> latest) {
    nextCursors_.clear();
    nextIds_.clear();
    size_t old = 0;
    // Both id lists ascend, so one forward pass pairs them: old ids 1, 3, 5 against new 3, 6 keep
    // the cursor of 3 and start 6 afresh.
    for (const VoiceFrame& v : *latest) {
        while (old < cursorIds_.size() && cursorIds_[old] < v.id) ++old;
        if (old < cursorIds_.size() && cursorIds_[old] == v.id)
            nextCursors_.push_back(cursors_[old]);
        else
            nextCursors_.push_back(v.position * v.clip->SampleRate());
        nextIds_.push_back(v.id);
    }
    std::swap(cursors_, nextCursors_);
    std::swap(cursorIds_, nextIds_);
    voices_ = std::move(latest);
}

float VoiceMixer::Mix(float* out, int frames) {
    sum_.assign(static_cast<size_t>(frames), 0.f);
    if (voices_) {
        for (size_t i = 0; i < voices_->size(); ++i) {
            const VoiceFrame& v = (*voices_)[i];
            if (v.paused) continue;
            const std::vector<float>& s = v.clip->Samples();
            const double n = static_cast<double>(s.size());
            const double step = static_cast<double>(v.clip->SampleRate()) / rate_;
            double& cursor = cursors_[i];
            for (int f = 0; f < frames; ++f) {
                if (cursor >= n) {
                    if (!v.loop) break;
                    cursor = std::fmod(cursor, n);
                }
                const size_t a = static_cast<size_t>(cursor);
                // The last sample blends into the first when looping and into itself otherwise,
                // which keeps b in range.
                const size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
                const float t = static_cast<float>(cursor - static_cast<double>(a));
                sum_[static_cast<size_t>(f)] += v.gain * (s[a] + (s[b] - s[a]) * t);
                cursor += step;
            }
        }
    }

    // Peak limiter: the gain drops at once to what keeps a sample under the ceiling and
    // recovers smoothly, so a pile-up of hits ducks instead of clipping.
    float loudest = 0.f;
    for (int f = 0; f < frames; ++f) {
        const float x = sum_[static_cast<size_t>(f)] * kHeadroom;
        gain_ = 1.f - (1.f - gain_) * release_;
        const float level = std::fabs(x) * gain_;
        // Recovery has already run for this sample, so the ceiling still holds: x = 1.96 at gain 1
        // gives gain 0.5 and y = 0.98.
        if (level > kCeiling) gain_ = kCeiling / std::fabs(x);
        const float y = x * gain_;
        out[2 * f] = y;
        out[2 * f + 1] = y;
        loudest = std::max(loudest, std::fabs(y));
    }
    return loudest;
}

}  // namespace engine
