#include "engine/anim/Animation.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WeaponTrail.h"

namespace engine {

Animation::Animation(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(Phase::Animation, [this] { Advance(); });
    // Late, so a trail sees where animation and navigation left its blade this frame.
    runtime.AddSystem(Phase::Late, [this] { RecordTrails(); });
}

// A hook run by a visit may sign members in or out: those joining wait for the next frame.
void Animation::Join(Animator& a) {
    animators_.Join(a);
}
void Animation::Leave(Animator& a) {
    animators_.Leave(a);
}
void Animation::Join(AnimationPlayer& p) {
    players_.Join(p);
}
void Animation::Leave(AnimationPlayer& p) {
    players_.Leave(p);
}
void Animation::Join(WeaponTrail& t) {
    trails_.Join(t);
}
void Animation::Leave(WeaponTrail& t) {
    trails_.Leave(t);
}

void Animation::Advance() {
    const float dt = runtime_.Time().deltaTime;
    if (dt <= 0.f) return;
    animators_.ForEachLive([dt](Animator& a) { a.Advance(dt); });
    players_.ForEachLive([dt](AnimationPlayer& p) { p.Advance(dt); });
}

void Animation::RecordTrails() {
    const Clock& clock = runtime_.Time();
    const bool moved = clock.deltaTime > 0.f;
    trails_.ForEachLive([&](WeaponTrail& t) { t.Record(clock.gameTime, moved); });
}

}  // namespace engine
