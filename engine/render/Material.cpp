/*
 * Works out what colour, pattern and ink a surface shows from its own colour and an optional
 * shared material, and hands out those materials by name.
 */
#include "engine/render/Material.h"

namespace engine {

glm::vec4 PaintedColor(const glm::vec4& color, const Material* material, bool accent) {
    if (!material || !material->mainTexture) return color;
    const Texture& t = *material->mainTexture;
    const glm::vec4& paint = accent ? t.accent : t.color;
    // The paint replaces the surface's colour; only the alphas multiply, so 0.5 and 0.5 give 0.25.
    return {glm::vec3(paint), color.a * paint.a};
}

Pattern PaintedPattern(const Material* material, bool accent) {
    if (accent || !material || !material->mainTexture) return Pattern::Plain;
    return material->mainTexture->pattern;
}

glm::vec4 PaintedInk(const glm::vec4& color, const Material* material, bool accent) {
    if (PaintedPattern(material, accent) == Pattern::Plain)
        return PaintedColor(color, material, accent);
    // Any pattern but Plain implies a main texture, so neither pointer is null here.
    return material->mainTexture->ink;
}

MaterialPtr MaterialLibrary::Get(std::string_view name) {
    // Held across look-up and insertion, so two threads asking for one name share one material.
    std::lock_guard lock(mutex_);
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto material = std::make_shared<Material>();
    material->name = std::string(name);
    materials_.emplace(material->name, material);
    return material;
}

}  // namespace engine
