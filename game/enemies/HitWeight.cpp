/*
 * Plays the visible side of a landed blow: a flash, then a pose hold and a camera kick for
 * anything above a light one. Landed first consults felt_, which keeps repeated contact from
 * replaying the effects on the same body.
 */
#include "game/enemies/HitWeight.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Rig.h"
#include "engine/render/Visual.h"
#include "game/state/Tags.h"

namespace {
constexpr float kLightFlash = 0.12f, kHeavyFlash = 0.22f;  // seconds
constexpr float kKickMetres = 0.07f, kKickSeconds = 0.18f;

void HoldPose(engine::SceneObject* character, int frames) {
    if (!character) return;
    if (engine::Rig* rig = character->GetInChildren<engine::Rig>()) rig->Hold(frames);
}
}  // namespace

void HitWeight::Landed(engine::SceneObject& body, engine::SceneObject* striker, Blow blow) {
    const double now = runtime_.Time().gameTime;
    // Expired and dead entries go first, so a match below means the body is still in its quiet
    // spell. A body struck at 10.0 s is ignored at 10.2 and shown again at 10.4; ignored strikes
    // do not extend the wait.
    std::erase_if(felt_, [&](const auto& f) { return !f.first || now - f.second >= kFeltFor; });
    if (std::any_of(felt_.begin(), felt_.end(), [&](const auto& f) { return f.first == &body; }))
        return;
    felt_.emplace_back(&body, now);

    engine::FlashBody(body, blow == Blow::Light ? kLightFlash : kHeavyFlash);
    if (blow == Blow::Light) return;
    if (!striker) striker = runtime_.FindByTag(Tags::player);
    const int frames = blow == Blow::Heavy ? kHeavyHold : kSkillHold;
    HoldPose(&body, frames);
    HoldPose(striker, frames);
    engine::Camera* camera = engine::Camera::Main(runtime_);
    if (!camera) return;
    // Along the blow, flat: the view lurches the way the struck body is thrown.
    const glm::vec3 origin = striker ? striker->Position() : camera->Object().Position();
    glm::vec3 along = body.Position() - origin;
    along.y = 0.f;
    const float length = glm::length(along);
    // Two metres or ten along x both give (0.07, -0.028, 0). When the bodies coincide there is no
    // direction to normalise, so only the dip remains.
    const glm::vec3 push = (length > 1e-4f ? along / length : glm::vec3(0.f)) * kKickMetres +
                           glm::vec3(0.f, -0.4f * kKickMetres, 0.f);
    camera->Kick(push, kKickSeconds);
}

void HitWeight::ShakeView(engine::Runtime& runtime, float metres, float seconds) {
    if (engine::Camera* camera = engine::Camera::Main(runtime)) camera->Shake(metres, seconds);
}
