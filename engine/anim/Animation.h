#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Roster.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;
class AnimationPlayer;
class WeaponTrail;

// Advances every live animator and animation player by the game delta in the animation
// phase (nothing moves at time scale 0), and records weapon trails once the frame's motion
// is done. Components sign in while live and out when they stop being live.
class Animation : public Service {
  public:
    explicit Animation(Runtime& runtime);

    void Join(Animator& a);
    void Leave(Animator& a);
    void Join(AnimationPlayer& p);
    void Leave(AnimationPlayer& p);
    void Join(WeaponTrail& t);
    void Leave(WeaponTrail& t);
    // The signed-in trails, for a renderer.
    const Roster<WeaponTrail>& Trails() const { return trails_; }

  private:
    void Advance();
    void RecordTrails();

    Runtime& runtime_;
    Roster<Animator> animators_;
    Roster<AnimationPlayer> players_;
    Roster<WeaponTrail> trails_;
};

}  // namespace engine
