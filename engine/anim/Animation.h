#pragma once
#include <cstdint>
#include <vector>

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
    // The signed-in trails, for a renderer; a slot left this frame reads null.
    const std::vector<WeaponTrail*>& Trails() const { return trails_.items; }

  private:
    // Members in sign-in order; leaving clears the slot, the list is packed after a pass.
    template <class T>
    struct Roster {
        std::vector<T*> items;
        bool dirty = false;
    };

    template <class T>
    static void Join(Roster<T>& r, T& item);
    template <class T>
    static void Leave(Roster<T>& r, T& item);
    template <class T, class Fn>
    static void Visit(Roster<T>& r, Fn&& fn);

    void Advance();
    void RecordTrails();

    Runtime& runtime_;
    Roster<Animator> animators_;
    Roster<AnimationPlayer> players_;
    Roster<WeaponTrail> trails_;
};

}  // namespace engine
