/*
 * Signs a visual in and out of the render world's list and works out its paint from the material's
 * main texture, falling back to its own colour.
 */
#include "engine/render/Visual.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const ClassInfo& Visual::Class() {
    static const ClassInfo info = ClassInfo("Visual")
                                      .Field("primitive", &Visual::primitive)
                                      .Field("castShadow", &Visual::castShadow);
    return info;
}

glm::vec4 Visual::SurfaceColor() const {
    if (!material || !material->mainTexture) return color;
    const Texture& t = *material->mainTexture;
    const glm::vec4& paint = accent ? t.accent : t.color;
    // The visual's own alpha still counts, so a textured shape can be faded through `color`.
    return {glm::vec3(paint), color.a * paint.a};
}

Pattern Visual::SurfacePattern() const {
    if (accent || !material || !material->mainTexture) return Pattern::Plain;
    return material->mainTexture->pattern;
}

glm::vec4 Visual::SurfaceInk() const {
    if (SurfacePattern() == Pattern::Plain) return SurfaceColor();
    // A pattern other than Plain implies a material with a main texture, so both can be
    // dereferenced.
    return material->mainTexture->ink;
}

void Visual::OnActivate() {
    Engine().GetService<RenderWorld>().Visuals().Join(*this);
}

void Visual::OnDeactivate() {
    if (auto* world = Engine().FindService<RenderWorld>()) world->Visuals().Leave(*this);
}

}  // namespace engine
