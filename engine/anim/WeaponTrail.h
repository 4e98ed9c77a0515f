#pragma once
#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// One recorded slice of a trail: the blade's base and tip in world space at `time` (game time).
struct TrailSegment {
    glm::vec3 base{0.f};
    glm::vec3 tip{0.f};
    double time = 0;
};

// A weapon trail: while emitting, records once per frame (after the frame's motion) its
// object's world position and a tip `length` along its up axis, keeping at most `maxSegments`
// slices no older than `lifetime` seconds of game time (0: no age limit). Switching it off
// records nothing more; the slices already recorded age out, so the trail fades rather than
// vanishing. Nothing is recorded at time scale 0.
class WeaponTrail : public Component {
  public:
    bool emitting = false;
    float length = 1.f;
    int maxSegments = 32;
    float lifetime = 0.3f;

    ENGINE_CLASS_INFO();

    void SetEmitting(bool on) { emitting = on; }
    // Oldest first.
    const std::deque<TrailSegment>& Segments() const { return segments_; }

    // Called by the Animation service once a frame.
    void Record(double now, bool timeMoved);

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class Animation;
    friend struct RosterSlot;

    std::deque<TrailSegment> segments_;
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace engine
