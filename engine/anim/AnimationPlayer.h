#pragma once
#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// The plain player of one clip (an iron door's opening): play from the start, stop. Its
// events go to the object's components like an animator's; a one-shot clip stops at its end
// after its last events, a looping one plays until stopped. Stands still at time scale 0.
class AnimationPlayer : public Component {
  public:
    AnimationClip clip;
    bool playAutomatically = true;  // plays whenever the component becomes live
    bool applyRootMotion = true;

    ENGINE_CLASS_INFO();

    // From the start (restarts a clip already playing); its events at 0 fire with the next
    // advance.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds since the clip started (past the length for a looping clip).
    double Time() const { return time_; }

    void Advance(float dt);

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class Animation;
    friend struct RosterSlot;

    bool playing_ = false;
    double time_ = 0;
    bool fromStart_ = false;
    uint32_t plays_ = 0;  // changes with every Play and Stop
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace engine
