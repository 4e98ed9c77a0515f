/*
 * Gives a shape its place in the render world's roster, its painted colours and its flash. A flash
 * stores only its start time and length, and its brightness is worked out from the game time
 * passed in, so nothing has to be updated each frame. Rig uses the same fade, which lets FlashBody
 * light both kinds together.
 */
#include "engine/render/Visual.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Rig.h"

namespace engine {

const ClassInfo& Visual::Class() {
    static const ClassInfo info = ClassInfo("Visual")
                                      .Field("primitive", &Visual::primitive)
                                      .Field("castShadow", &Visual::castShadow)
                                      .Field("outline", &Visual::outline);
    return info;
}

glm::vec4 Visual::SurfaceColor() const {
    return PaintedColor(color, material.get(), accent);
}

Pattern Visual::SurfacePattern() const {
    return PaintedPattern(material.get(), accent);
}

glm::vec4 Visual::SurfaceInk() const {
    return PaintedInk(color, material.get(), accent);
}

void FlashFade::Start(double now, float seconds) {
    // A new flash replaces the one still fading, even if the old one would have lasted longer.
    at = now;
    this->seconds = seconds;
}

float FlashFade::Amount(double gameTime) const {
    // This covers a flash that was never started and keeps zero out of the division below.
    if (seconds <= 0.f) return 0.f;
    // For a 0.2 second flash, 0.1 seconds in leaves 0.5, which squares to 0.25.
    const float left = 1.f - float(gameTime - at) / seconds;
    // Bright at once, then quickly gone: the eye reads the start, not the tail.
    const float k = std::clamp(left, 0.f, 1.f);
    return k * k;
}

void Visual::Flash(float seconds) {
    flash_.Start(Engine().Time().gameTime, seconds);
}

float Visual::FlashAmount(double gameTime) const {
    return flash_.Amount(gameTime);
}

void FlashBody(SceneObject& body, float seconds) {
    std::vector<Visual*> visuals;
    body.GetAllInChildren(visuals);
    for (Visual* v : visuals) v->Flash(seconds);
    std::vector<Rig*> rigs;
    body.GetAllInChildren(rigs);
    for (Rig* r : rigs) r->Flash(seconds);
}

void Visual::OnActivate() {
    Engine().GetService<RenderWorld>().Visuals().Join(*this);
}

void Visual::OnDeactivate() {
    if (auto* world = Engine().FindService<RenderWorld>()) world->Visuals().Leave(*this);
}

}  // namespace engine
