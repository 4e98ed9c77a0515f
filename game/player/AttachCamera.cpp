#include "game/player/AttachCamera.h"

#include "engine/render/Camera.h"
#include "game/level/TheHero.h"

const engine::ClassInfo& AttachCamera::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("AttachCamera");
    return info;
}
void AttachCamera::OnStart() {
    myTransform = &Object();
    target = TheHero(Engine());
    // The lens keeps him in sight through what stands in the way.
    if (auto* lens = Object().Get<engine::Camera>()) lens->subject = target;
}

// A vanished hero leaves the camera where it is; it never looks for another.
void AttachCamera::OnPhysicsStep() {
    engine::SceneObject* hero = target.Get();
    engine::SceneObject* self = myTransform.Get();
    if (!hero || !self) return;
    self->SetPosition(hero->Position() + offset);
    self->LookAt(hero->Position(), glm::vec3(0.f, 1.f, 0.f));
}
