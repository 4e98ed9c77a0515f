#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// A box the agents must walk around: centre, full size, turned about the vertical axis.
struct NavBox {
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    float yawDeg = 0.f;
};

// What a scene builder says about where agents can walk: walkable triangles (a ground
// rectangle or any soup) plus box obstacles. Plain data, so it can be handed to a build
// thread by value.
class NavGeometry {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, counter-clockwise seen from above
    std::vector<NavBox> obstacles;

    // A flat rectangle centred at `center`, `sizeX` by `sizeZ` metres.
    void AddGround(const glm::vec3& center, float sizeX, float sizeZ);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void AddBox(const glm::vec3& center, const glm::vec3& size, float yawDeg = 0.f);

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool Empty() const { return indices.empty(); }

    // The four corners of a box's footprint, counter-clockwise seen from above.
    static void Footprint(const NavBox& box, glm::vec3 out[4]);
};

}  // namespace engine
