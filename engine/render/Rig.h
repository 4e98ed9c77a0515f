#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/PoseSet.h"
#include "engine/render/Visual.h"

namespace engine {

class Animator;
class AnimationController;
class SceneObject;

// A shape on one bone of a body, drawn as a Visual on that bone would be: `offset` and then
// `turn` in the bone's axes, `size`, `taper`, `outline` and `castShadow` as a Visual's.
struct RigPart {
    Primitive primitive = Primitive::Box;
    uint8_t bone = 0;
    bool outline = true;
    bool castShadow = true;
    // Painted by the rig's material (the character's skin) when it has a texture: its main
    // colour, or its accent for trims. Otherwise `color`.
    bool painted = false;
    bool accent = false;
    float taper = 1.f;
    glm::vec3 size{1.f};
    glm::vec3 offset{0.f};
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.f};
};

// What a body is built of: its bones, each at rest under an earlier one (or the rig's object),
// and the parts on them. Immutable once built, shared by every body built alike.
struct RigBody {
    struct Bone {
        std::string name;
        int parent = -1;  // an earlier bone, or -1: the rig's object
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    std::vector<Bone> bones;
    std::vector<RigPart> parts;

    // -1 when no bone has that name.
    int Find(std::string_view name) const;
};

// A bone's placement in its rig's object's axes.
struct BonePlacement {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Poses a character's body from its animator: the pose set's track for the clip of the
// current state, at the state's normalised time, so what is drawn is what the clip's events
// and hit windows use. A change of state blends from the pose shown over `blendTime` seconds
// of game time. The body's first bones are the pose set's, in its order (any more stay at
// rest); a pose turns each bone from its rest, and its lift moves the first. The bones are
// data, not objects: the renderer reads their placements, and only what must be an object
// (a blade a trail follows) is `carried`, placed on its bone as it is posed. Posed by the
// render world each frame after the animation phase, while posing is on; until then the body
// stands at rest.
class Rig : public Component {
  public:
    std::shared_ptr<const RigBody> body;
    std::shared_ptr<const PoseSet> poses;
    // Paints the parts that are `painted`: a skin set on it shows on this body only.
    MaterialPtr material;
    // Children of the rig's object, each placed where its bone is as the body is posed.
    struct Carried {
        int bone = 0;
        Ref<SceneObject> object;
    };
    std::vector<Carried> carried;
    // Off: none of its parts casts a shadow, whatever each says.
    bool castShadow = true;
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

    // Lights every part up at once, fading out over `seconds` of game time, as a Visual's Flash.
    void Flash(float seconds);
    float FlashAmount(double gameTime) const;

    // Each bone's placement as drawn now, in the body's order (parents first).
    void BonePlacements(std::vector<BonePlacement>& out) const;
    // A bone's placement in the world as drawn now (the named one: -1 leaves it at the origin).
    glm::vec3 BoneWorldPosition(std::string_view name) const;
    // A part's colour, pattern and ink as the rig's material paints it.
    glm::vec4 SurfaceColor(const RigPart& part) const;
    Pattern SurfacePattern(const RigPart& part) const;
    glm::vec4 SurfaceInk(const RigPart& part) const;

    // Called by the render world.
    void Pose(double gameTime);

  private:
    friend struct RosterSlot;

    bool Bind(const Animator& animator);
    void Apply(const std::vector<glm::quat>& sampled, size_t n, const glm::vec3& lift);
    const Material* Paint(const RigPart& part) const {
        return part.painted ? material.get() : nullptr;
    }

    Ref<Animator> animator_;
    const AnimationController* bound_ = nullptr;
    std::vector<const PoseSet::Track*> trackOfState_;  // by state index; null: rest
    // Each posed bone's turn from its rest as shown (empty until first posed), and the blend's.
    std::vector<glm::quat> shown_, from_;
    glm::vec3 shownLift_{0.f}, fromLift_{0.f};
    int state_ = -1;
    uint32_t entries_ = 0;
    double switchedAt_ = -1e9;
    double posedAt_ = -1e9;
    int heldFrames_ = 0;
    FlashFade flash_;
    uint32_t rosterSlot_ = UINT32_MAX;
};

}  // namespace engine
