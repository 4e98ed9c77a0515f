#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/Visual.h"

namespace engine {

Camera* RenderWorld::MainCamera() {
    Camera* best = nullptr;
    cameras_.ForEachLive([&](Camera& camera) {
        if (!best || camera.priority > best->priority) best = &camera;
    });
    return best;
}

}  // namespace engine
