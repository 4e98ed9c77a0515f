/*
 * Plays a single clip on a clock that Advance moves by dt, delivering the events it passes and
 * then moving the object by the root motion covered. Play and Stop both bump plays_, which is how
 * Advance learns that a handler restarted or stopped the clip while events were going out.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/SceneObject.h"

namespace engine {

const ClassInfo& AnimationPlayer::Class() {
    static const ClassInfo info =
        ClassInfo("AnimationPlayer")
            .Op("Play", &AnimationPlayer::Play)
            .Op("Stop", &AnimationPlayer::Stop)
            .Field("playAutomatically", &AnimationPlayer::playAutomatically)
            .Field("applyRootMotion", &AnimationPlayer::applyRootMotion);
    return info;
}
void AnimationPlayer::OnActivate() {
    Engine().GetService<Animation>().Join(*this);
    if (playAutomatically) Play();
}

void AnimationPlayer::OnDeactivate() {
    if (auto* animation = Engine().FindService<Animation>()) animation->Leave(*this);
}

void AnimationPlayer::Play() {
    playing_ = true;
    time_ = 0;
    fromStart_ = true;
    ++plays_;
}

void AnimationPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    fromStart_ = false;
    ++plays_;
}

void AnimationPlayer::Advance(float dt) {
    if (!playing_ || dt <= 0.f) return;
    const double t0 = time_;
    double t1 = t0 + dt;
    // A one-shot clip is held at its end: at 1.4 s of a 1.5 s clip, a dt of 0.2 gives 1.5, not
    // 1.6.
    if (!clip.loop && t1 >= clip.length) t1 = clip.length;
    const bool fromStart = fromStart_;
    const uint32_t play = plays_;
    fromStart_ = false;
    // Set before the events go out, so that a handler's Play or Stop has the last word on time_.
    time_ = t1;
    SceneObject& object = Object();
    double lastEvent = t0;
    const bool intact =
        clip.ForEachEventBetween(t0, t1, fromStart, [&](const AnimationEvent& e, double at) {
            DispatchAnimationEvent(object, e);
            lastEvent = at;
            return plays_ == play && IsLive();
        });
    const double reached = intact ? t1 : lastEvent;
    if (!intact && plays_ == play) time_ = reached;  // resume after the event that stopped it
    if (intact && !clip.loop && t1 >= clip.length) playing_ = false;
    const double distance = clip.rootMotion * clip.PlayedBetween(t0, reached);
    if (applyRootMotion && distance != 0.0)
        object.SetPosition(object.Position() + object.Forward() * static_cast<float>(distance));
}

}  // namespace engine
