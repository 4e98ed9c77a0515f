#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

// How a generated texture draws `ink` over its main colour, in the surface's own axes (so
// it moves with the part it is on). Cells are about a hand's breadth; Hems bands the lower
// edge of each part.
enum class Pattern { Plain, Stripes, Checks, Diamonds, Weave, Hems, Waves };
// Each by the name the data files give it.
inline constexpr std::pair<const char*, Pattern> kPatternNames[] = {
    {"plain", Pattern::Plain},       {"stripes", Pattern::Stripes}, {"checks", Pattern::Checks},
    {"diamonds", Pattern::Diamonds}, {"weave", Pattern::Weave},     {"hems", Pattern::Hems},
    {"waves", Pattern::Waves}};

// A named picture for surfaces. Textures are generated, not loaded: a texture is its asset
// name, the colours it is painted in and the pattern they make.
struct Texture {
    std::string name;
    glm::vec4 color{1.f};   // the main surface
    glm::vec4 accent{1.f};  // trims and bands
    Pattern pattern = Pattern::Plain;
    glm::vec4 ink{1.f};  // the pattern's own colour, on the main surface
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

// How a surface of `color` is painted by `material` (none: null): with a main texture, its
// main colour, or its accent for trims, at `color`'s alpha; the pattern over it and its ink
// (trims are plain). Without one, `color` and plain.
glm::vec4 PaintedColor(const glm::vec4& color, const Material* material, bool accent);
Pattern PaintedPattern(const Material* material, bool accent);
glm::vec4 PaintedInk(const glm::vec4& color, const Material* material, bool accent);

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
