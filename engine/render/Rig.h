#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/PoseSet.h"

namespace engine {

class Animator;
class AnimationController;
class SceneObject;

// Poses a character's bones from its animator: the pose set's track for the clip of the
// current state, at the state's normalised time, so what is drawn is what the clip's events
// and hit windows use. A change of state blends from the pose shown over `blendTime` seconds
// of game time. Bones are objects under the character (`bones` in the order of the pose
// set's bone list; an empty entry is left alone); their placement when first posed is their
// rest, and a pose turns each bone from its rest. Posed by the render world each frame after
// the animation phase, while posing is on.
class Rig : public Component {
  public:
    std::shared_ptr<const PoseSet> poses;
    std::vector<Ref<SceneObject>> bones;
    float blendTime = 0.12f;
    // Without an animator (a model on show) the rig loops this track over this many seconds.
    std::string standIn = "Idle";
    float standInSeconds = 2.f;

    ENGINE_CLASS_INFO();

    void OnActivate() override;
    void OnDeactivate() override;

    // Keeps the pose on show for the next `frames` frames in which game time moves (a hit's
    // weight), then catches up with the animator, which never stopped. The drawing only: the
    // animator, its events and the character's placement go on as ever.
    void Hold(int frames);
    int HeldFrames() const { return heldFrames_; }

    // Called by the render world.
    void Pose(double gameTime);

  private:
    friend struct RosterSlot;

    bool Bind(const Animator& animator);
    void TakeRest(size_t n);
    void Apply(size_t n, const glm::vec3& lift);

    Ref<Animator> animator_;
    const AnimationController* bound_ = nullptr;
    std::vector<const PoseSet::Track*> trackOfState_;  // by state index; null: rest
    std::vector<glm::quat> rest_, shown_, from_, sampled_;
    glm::vec3 restHips_{0.f}, shownLift_{0.f}, fromLift_{0.f};
    bool restTaken_ = false;
    int state_ = -1;
    uint32_t entries_ = 0;
    double switchedAt_ = -1e9;
    double posedAt_ = -1e9;
    int heldFrames_ = 0;
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace engine
