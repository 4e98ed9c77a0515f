#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace engine {

// A named picture for surfaces. Textures are generated, not loaded: a texture is its asset
// name and the colours it is painted in.
struct Texture {
    std::string name;
    glm::vec4 color{1.f};   // the main surface
    glm::vec4 accent{1.f};  // trims and bands
};
using TexturePtr = std::shared_ptr<const Texture>;

// What surfaces share: changing the main texture changes every visual that uses the
// material, in every scene that names it.
class Material {
  public:
    std::string name;
    TexturePtr mainTexture;
};
using MaterialPtr = std::shared_ptr<Material>;

// The run's materials by name: scenes that name the same material get the same one, so a
// texture set in one scene is still worn in the next.
class MaterialLibrary : public Service {
  public:
    explicit MaterialLibrary(Runtime&) {}
    // The material of that name, made (with no texture) on first request. Safe from a scene
    // building thread.
    MaterialPtr Get(std::string_view name);

  private:
    std::mutex mutex_;
    std::map<std::string, MaterialPtr, std::less<>> materials_;
};

}  // namespace engine
