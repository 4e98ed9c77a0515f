/*
 * Finds materials by name, holding the lock across lookup and insertion so that threads asking
 * together share one material.
 */
#include "engine/render/Material.h"

namespace engine {

MaterialPtr MaterialLibrary::Get(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto material = std::make_shared<Material>();
    material->name = std::string(name);
    materials_.emplace(material->name, material);
    return material;
}

}  // namespace engine
