#include "content/scenes/GamePlayParts.h"
#include "engine/render/Camera.h"
#include "game/player/AttachCamera.h"
#include "game/state/Tags.h"

namespace content::gameplay {

void BuildCamera(Context& c) {
    engine::SceneObject& cam = *c.mainCamera;
    cam.tag = std::string(Tags::playerCamera);
    // High and behind: the fights need room on screen around the hero.
    const glm::vec3 offset{0.f, 9.f, -8.f};
    cam.localPosition = kHeroStart + offset;
    cam.LookAt(kHeroStart);
    auto& lens = cam.Add<engine::Camera>();
    lens.fieldOfView = 55.f;
    cam.Add<AttachCamera>().offset = offset;
}

}  // namespace content::gameplay
