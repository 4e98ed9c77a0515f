#include "engine/render/Rig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const ClassInfo& Rig::Class() {
    static const ClassInfo info = ClassInfo("Rig").Field("blendTime", &Rig::blendTime);
    return info;
}

void Rig::OnActivate() {
    Engine().GetService<RenderWorld>().Rigs().Join(*this);
}

void Rig::OnDeactivate() {
    if (auto* world = Engine().FindService<RenderWorld>()) world->Rigs().Leave(*this);
}

bool Rig::Bind(const Animator& animator) {
    const AnimationController* controller = animator.controller.get();
    if (!controller || !poses) return false;
    if (bound_ == controller) return true;
    // Tracks are found by clip name once, not every frame.
    trackOfState_.clear();
    for (const auto& state : controller->States())
        trackOfState_.push_back(
            state.clip >= 0 ? poses->Find(controller->Clips()[size_t(state.clip)].name) : nullptr);
    bound_ = controller;
    state_ = -1;
    return true;
}

void Rig::TakeRest(size_t n) {
    if (restTaken_) return;
    rest_.assign(n, glm::quat(1, 0, 0, 0));
    for (size_t i = 0; i < n; ++i)
        if (const SceneObject* b = bones[i].Get()) rest_[i] = b->localRotation;
    if (n > 0)
        if (const SceneObject* hips = bones[0].Get()) restHips_ = hips->localPosition;
    shown_.assign(n, glm::quat(1, 0, 0, 0));
    restTaken_ = true;
}

void Rig::Apply(size_t n, const glm::vec3& lift) {
    for (size_t i = 0; i < n; ++i) {
        shown_[i] = sampled_[i];
        if (SceneObject* b = bones[i].Get()) b->localRotation = rest_[i] * sampled_[i];
    }
    shownLift_ = lift;
    if (n > 0)
        if (SceneObject* hips = bones[0].Get()) hips->localPosition = restHips_ + lift;
}

void Rig::Hold(int frames) {
    heldFrames_ = std::max(heldFrames_, frames);
}

void Rig::Pose(double gameTime) {
    if (!poses) return;
    // A paused game spends none of the hold: it would end unseen.
    const bool moved = gameTime > posedAt_;
    posedAt_ = gameTime;
    if (heldFrames_ > 0 && restTaken_) {
        if (moved) --heldFrames_;
        return;
    }
    const size_t n = std::min(bones.size(), poses->Bones().size());
    if (!animator_) animator_ = Object().Get<Animator>();
    const Animator* animator = animator_.Get();
    if (!animator) {
        TakeRest(n);
        glm::vec3 lift{0.f};
        if (const PoseSet::Track* track = poses->Find(standIn); track && standInSeconds > 0.f) {
            const double t = gameTime / double(standInSeconds);
            PoseSet::Sample(*track, float(t - std::floor(t)), sampled_, lift);
            Apply(n, lift);
        }
        return;
    }
    if (!Bind(*animator)) return;
    TakeRest(n);

    const int state = animator->PlayingState();
    if (state != state_ || animator->StateEntries() != entries_) {
        if (state_ >= 0) {  // the first pose is shown as it is, with nothing to blend from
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
        t = clip.loop ? t - std::floor(t) : std::min(t, 1.f);
        PoseSet::Sample(*track, t, sampled_, lift);
    } else {
        sampled_.assign(poses->Bones().size(), glm::quat(1, 0, 0, 0));
    }
    const float blend =
        blendTime > 0.f ? std::clamp(float(gameTime - switchedAt_) / blendTime, 0.f, 1.f) : 1.f;
    if (blend < 1.f && from_.size() == n) {
        for (size_t i = 0; i < n; ++i) sampled_[i] = glm::slerp(from_[i], sampled_[i], blend);
        lift = glm::mix(fromLift_, lift, blend);
    }
    Apply(n, lift);
}

}  // namespace engine
