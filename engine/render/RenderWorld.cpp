#include "engine/render/RenderWorld.h"

#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"

namespace engine {

RenderWorld::RenderWorld(Runtime& runtime) : runtime_(runtime) {
    // After the animators of this frame have advanced, and before the weapon trails record
    // (in the late phase) where the posed blades are.
    runtime.GetService<Animation>();
    runtime.AddSystem(Phase::Animation, [this] { PoseRigs(); });
}

void RenderWorld::PoseRigs() {
    if (!posing_) return;
    const double now = runtime_.Time().gameTime;
    rigs_.ForEachLive([now](Rig& rig) { rig.Pose(now); });
}

Camera* RenderWorld::MainCamera() {
    Camera* best = nullptr;
    cameras_.ForEachLive([&](Camera& camera) {
        if (!best || camera.priority > best->priority) best = &camera;
    });
    return best;
}

}  // namespace engine
