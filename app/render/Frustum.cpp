#include "app/render/Frustum.h"

#include <glm/geometric.hpp>

namespace app {

Frustum::Frustum(const glm::mat4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is a plane made of
    // the fourth row plus or minus another row.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = row[3] + row[axis];
        planes_[2 * axis + 1] = row[3] - row[axis];
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.f) p /= length;
    }
}

bool Frustum::Touches(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

bool Frustum::TouchesShadowOf(glm::vec3 centre, float radius, glm::vec3 sun, float floor) const {
    glm::vec3 end = centre;
    if (sun.y < 0.f && centre.y > floor) end = centre + sun * ((floor - centre.y) / sun.y);
    // A sphere round the path and the sphere on it: looser than the path, never tighter.
    return Touches((centre + end) * 0.5f, glm::distance(centre, end) * 0.5f + radius);
}

}  // namespace app
