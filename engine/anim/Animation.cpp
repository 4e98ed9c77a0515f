/*
 * Keeps three rosters of signed-in components and drives them once per frame from two phases.
 * Animators advance first, then players, and trails are recorded in the late phase. Each member
 * stores its own slot number, so leaving needs no search, and Visit is the one place where the
 * lists shrink.
 */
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

template <class T>
void Animation::Join(Roster<T>& r, T& item) {
    // UINT32_MAX marks a member that is not signed in, so joining twice adds no second entry.
    if (item.rosterSlot_ != UINT32_MAX) return;
    item.rosterSlot_ = static_cast<uint32_t>(r.items.size());
    r.items.push_back(&item);
}

template <class T>
void Animation::Leave(Roster<T>& r, T& item) {
    if (item.rosterSlot_ == UINT32_MAX) return;
    // The slot is nulled, not erased, because a running Visit may be indexing this list.
    r.items[item.rosterSlot_] = nullptr;
    item.rosterSlot_ = UINT32_MAX;
    r.dirty = true;
}

template <class T, class Fn>
void Animation::Visit(Roster<T>& r, Fn&& fn) {
    // By index and re-read each time: a hook may sign members in or out meanwhile. Those
    // joining now wait for the next frame.
    const size_t n = r.items.size();
    for (size_t i = 0; i < n; ++i)
        if (T* item = r.items[i]; item && item->IsLive()) fn(*item);
    if (!r.dirty) return;
    std::erase(r.items, nullptr);
    // Packing moves members: in [A, null, C], C goes from slot 2 to 1 and must be told, or its
    // Leave would clear another's slot.
    for (size_t i = 0; i < r.items.size(); ++i) r.items[i]->rosterSlot_ = static_cast<uint32_t>(i);
    r.dirty = false;
}

void Animation::Join(Animator& a) {
    Join(animators_, a);
}
void Animation::Leave(Animator& a) {
    Leave(animators_, a);
}
void Animation::Join(AnimationPlayer& p) {
    Join(players_, p);
}
void Animation::Leave(AnimationPlayer& p) {
    Leave(players_, p);
}
void Animation::Join(WeaponTrail& t) {
    Join(trails_, t);
}
void Animation::Leave(WeaponTrail& t) {
    Leave(trails_, t);
}

void Animation::Advance() {
    const float dt = runtime_.Time().deltaTime;
    if (dt <= 0.f) return;
    Visit(animators_, [dt](Animator& a) { a.Advance(dt); });
    Visit(players_, [dt](AnimationPlayer& p) { p.Advance(dt); });
}

void Animation::RecordTrails() {
    const Clock& clock = runtime_.Time();
    // Trails are visited during a pause too, with moved false.
    const bool moved = clock.deltaTime > 0.f;
    Visit(trails_, [&](WeaponTrail& t) { t.Record(clock.gameTime, moved); });
}

}  // namespace engine
