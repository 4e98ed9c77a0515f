#include "engine/render/Visual.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const ClassInfo& Visual::Class() {
    static const ClassInfo info = ClassInfo("Visual")
                                      .Field("primitive", &Visual::primitive)
                                      .Field("castShadow", &Visual::castShadow)
                                      .Field("outline", &Visual::outline);
    return info;
}

glm::vec4 Visual::SurfaceColor() const {
    if (!material || !material->mainTexture) return color;
    const Texture& t = *material->mainTexture;
    const glm::vec4& paint = accent ? t.accent : t.color;
    return {glm::vec3(paint), color.a * paint.a};
}

Pattern Visual::SurfacePattern() const {
    if (accent || !material || !material->mainTexture) return Pattern::Plain;
    return material->mainTexture->pattern;
}

glm::vec4 Visual::SurfaceInk() const {
    if (SurfacePattern() == Pattern::Plain) return SurfaceColor();
    return material->mainTexture->ink;
}

void Visual::Flash(float seconds) {
    flashedAt_ = Engine().Time().gameTime;
    flashSeconds_ = seconds;
}

float Visual::FlashAmount(double gameTime) const {
    if (flashSeconds_ <= 0.f) return 0.f;
    const float left = 1.f - float(gameTime - flashedAt_) / flashSeconds_;
    // Bright at once, then quickly gone: the eye reads the start, not the tail.
    const float k = std::clamp(left, 0.f, 1.f);
    return k * k;
}

void FlashBody(SceneObject& body, float seconds) {
    std::vector<Visual*> visuals;
    body.GetAllInChildren(visuals);
    for (Visual* v : visuals) v->Flash(seconds);
}

void Visual::OnActivate() {
    Engine().GetService<RenderWorld>().Visuals().Join(*this);
}

void Visual::OnDeactivate() {
    if (auto* world = Engine().FindService<RenderWorld>()) world->Visuals().Leave(*this);
}

}  // namespace engine
