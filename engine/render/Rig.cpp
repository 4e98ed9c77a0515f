/*
 * Turns an animator's current state into bone rotations and works out where each bone ends up.
 * Pose picks a track, samples it, blends it with the pose on show at the last change of state and
 * passes the result to Apply, which keeps it in shown_ and shownLift_. BonePlacements computes
 * placements from those two on request, so carried objects and world lookups agree with the last
 * pose applied.
 */
#include "engine/render/Rig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

int RigBody::Find(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

const ClassInfo& Rig::Class() {
    static const ClassInfo info =
        ClassInfo("Rig").Field("blendTime", &Rig::blendTime).Field("castShadow", &Rig::castShadow);
    return info;
}

void Rig::OnActivate() {
    Engine().GetService<RenderWorld>().Rigs().Join(*this);
}

void Rig::OnDeactivate() {
    // Unlike activation, this accepts that there may be no render world to leave.
    if (auto* world = Engine().FindService<RenderWorld>()) world->Rigs().Leave(*this);
}

// On false, Pose returns early and the pose on show stays as it was.
bool Rig::Bind(const Animator& animator) {
    const AnimationController* controller = animator.controller.get();
    if (!controller || !poses) return false;
    if (bound_ == controller) return true;
    // Tracks are found by clip name once, not every frame.
    trackOfState_.clear();
    // One entry per state, in the controller's order, so a state index looks it up directly. A
    // state without a clip gets null.
    for (const auto& state : controller->States())
        trackOfState_.push_back(
            state.clip >= 0 ? poses->Find(controller->Clips()[size_t(state.clip)].name) : nullptr);
    bound_ = controller;
    // No state of this controller has been shown yet, so Pose takes its first one without a blend.
    state_ = -1;
    return true;
}

void Rig::Apply(const std::vector<glm::quat>& sampled, size_t n, const glm::vec3& lift) {
    // `sampled` can be longer than `n`: the rest pose in Pose covers the whole pose set, even
    // where the body has fewer bones.
    shown_.assign(sampled.begin(), sampled.begin() + std::ptrdiff_t(std::min(n, sampled.size())));
    shownLift_ = lift;
    if (carried.empty()) return;
    static thread_local std::vector<BonePlacement> placed;
    BonePlacements(placed);
    for (const Carried& c : carried)
        if (SceneObject* o = c.object.Get(); o && c.bone >= 0 && size_t(c.bone) < placed.size()) {
            o->localPosition = placed[size_t(c.bone)].position;
            o->localRotation = placed[size_t(c.bone)].rotation;
        }
}

void Rig::Hold(int frames) {
    // A shorter hold never cuts a longer one: Hold(3) with 5 frames left keeps 5.
    heldFrames_ = std::max(heldFrames_, frames);
}

void Rig::Flash(float seconds) {
    flash_.Start(Engine().Time().gameTime, seconds);
}

float Rig::FlashAmount(double gameTime) const {
    return flash_.Amount(gameTime);
}

void Rig::BonePlacements(std::vector<BonePlacement>& out) const {
    out.clear();
    if (!body) return;
    out.reserve(body->bones.size());
    for (size_t i = 0; i < body->bones.size(); ++i) {
        const RigBody::Bone& bone = body->bones[i];
        glm::vec3 position = bone.position;
        glm::quat rotation = bone.rotation;
        // Multiplied on the right, the turn acts in the bone's own rest axes. Bones past the end
        // of shown_ keep their rest rotation.
        if (i < shown_.size()) rotation = rotation * shown_[i];
        if (i == 0) position += shownLift_;
        // A parent must come earlier, as its finished placement is read back from `out`. With an
        // unrotated parent at (0, 1, 0), a bone at (0, 0.5, 0) lands at (0, 1.5, 0).
        if (bone.parent >= 0 && size_t(bone.parent) < i) {
            const BonePlacement& parent = out[size_t(bone.parent)];
            position = parent.position + parent.rotation * position;
            rotation = parent.rotation * rotation;
        }
        out.push_back({position, rotation});
    }
}

glm::vec3 Rig::BoneWorldPosition(std::string_view name) const {
    const int bone = body ? body->Find(name) : -1;
    glm::vec3 local{0.f};
    if (bone >= 0) {
        std::vector<BonePlacement> placed;
        // Every bone is placed again on each call, so for several bones one BonePlacements call is
        // cheaper.
        BonePlacements(placed);
        local = placed[size_t(bone)].position;
    }
    return glm::vec3(Object().WorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec4 Rig::SurfaceColor(const RigPart& part) const {
    return PaintedColor(part.color, Paint(part), part.accent);
}

Pattern Rig::SurfacePattern(const RigPart& part) const {
    return PaintedPattern(Paint(part), part.accent);
}

glm::vec4 Rig::SurfaceInk(const RigPart& part) const {
    return PaintedInk(part.color, Paint(part), part.accent);
}

void Rig::Pose(double gameTime) {
    if (!poses || !body) return;
    // A paused game spends none of the hold: it would end unseen.
    const bool moved = gameTime > posedAt_;
    posedAt_ = gameTime;
    // The first pose is never held, since there is nothing on show yet. Returning before the state
    // check means a change during the hold is noticed afterwards, and its blend starts from the
    // held pose.
    if (heldFrames_ > 0 && !shown_.empty()) {
        if (moved) --heldFrames_;
        return;
    }
    const size_t n = std::min(body->bones.size(), poses->Bones().size());
    static thread_local std::vector<glm::quat> sampled;
    if (!animator_) animator_ = Object().Get<Animator>();
    const Animator* animator = animator_.Get();
    if (!animator) {
        glm::vec3 lift{0.f};
        sampled.assign(n, glm::quat(1, 0, 0, 0));
        if (const PoseSet::Track* track = poses->Find(standIn); track && standInSeconds > 0.f) {
            // At gameTime 5 with a 2 second loop, t is 2.5 and its fraction 0.5 samples the middle
            // of the track.
            const double t = gameTime / double(standInSeconds);
            PoseSet::Sample(*track, float(t - std::floor(t)), sampled, lift);
        }
        Apply(sampled, n, lift);
        return;
    }
    if (!Bind(*animator)) return;

    const int state = animator->PlayingState();
    // The entry count catches a state that is entered again, which its index alone would not show.
    if (state != state_ || animator->StateEntries() != entries_) {
        if (state_ >= 0) {  // the first pose is shown as it is, with nothing to blend from
            // shown_ may itself be halfway through a blend, so an interrupted blend goes on from
            // there without a jump.
            from_ = shown_;
            fromLift_ = shownLift_;
            switchedAt_ = gameTime;
        }
        state_ = state;
        entries_ = animator->StateEntries();
    }
    const PoseSet::Track* track =
        state >= 0 && size_t(state) < trackOfState_.size() ? trackOfState_[size_t(state)] : nullptr;
    glm::vec3 lift{0.f};
    if (track) {
        float t = animator->NormalizedTime();
        const AnimationClip& clip = bound_->ClipOf(state);
        // At 2.25 a looping clip is sampled at 0.25, while any other stays on its end at 1.
        t = clip.loop ? t - std::floor(t) : std::min(t, 1.f);
        PoseSet::Sample(*track, t, sampled, lift);
    } else {
        sampled.assign(poses->Bones().size(), glm::quat(1, 0, 0, 0));
    }
    // With blendTime 0.12, 0.03 seconds after the switch gives 0.25. Zero or less shows the new
    // pose at once.
    const float blend =
        blendTime > 0.f ? std::clamp(float(gameTime - switchedAt_) / blendTime, 0.f, 1.f) : 1.f;
    if (blend < 1.f && from_.size() == n) {
        for (size_t i = 0; i < n; ++i) sampled[i] = glm::slerp(from_[i], sampled[i], blend);
        lift = glm::mix(fromLift_, lift, blend);
    }
    Apply(sampled, n, lift);
}

}  // namespace engine
