#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace app {

// The six planes of what a view-projection matrix sees (perspective or orthographic), for
// skipping what lies wholly outside before the driver transforms a single vertex of it.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside; a sphere across an edge is kept.
    bool Touches(glm::vec3 centre, float radius) const;
    // Whether the sphere's shadow, cast along `sun` (the way the light travels) as far down as
    // `floor`, may fall on anything inside: false only when the sphere and all that path lie
    // wholly outside.
    bool TouchesShadowOf(glm::vec3 centre, float radius, glm::vec3 sun, float floor) const;

  private:
    glm::vec4 planes_[6];  // inward normals (unit length) and offsets
};

}  // namespace app
