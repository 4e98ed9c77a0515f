/*
 * Gathers walkable triangles and obstacle boxes in flat lists, and works out where a turned box
 * meets the ground plane.
 */
#include "engine/nav/NavGeometry.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace engine {

void NavGeometry::AddGround(const glm::vec3& center, float sizeX, float sizeZ) {
    const float hx = sizeX * 0.5f;
    const float hz = sizeZ * 0.5f;
    const glm::vec3 a = center + glm::vec3(-hx, 0.f, -hz);
    const glm::vec3 b = center + glm::vec3(hx, 0.f, -hz);
    const glm::vec3 c = center + glm::vec3(hx, 0.f, hz);
    const glm::vec3 d = center + glm::vec3(-hx, 0.f, hz);
    // Counter-clockwise seen from above (+y) means a, d, c in x/z with y up.
    AddTriangle(a, d, c);
    // Both halves share the diagonal from a to c and the same winding, so both face up.
    AddTriangle(a, c, b);
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Taken before the vertices are added, so the indices point at these three. Corners are not
    // shared between triangles.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& size, float yawDeg) {
    obstacles.push_back(NavBox{center, size, yawDeg});
}

void NavGeometry::Footprint(const NavBox& box, glm::vec3 out[4]) {
    const float yaw = glm::radians(box.yawDeg);
    // Yaw turns +z towards +x, as an object's rotation about +y does.
    const glm::vec3 right(std::cos(yaw), 0.f, -std::sin(yaw));
    // At 90 degrees, right is (0, 0, -1) and forward (1, 0, 0), so the box's z size then runs
    // along x.
    const glm::vec3 forward(std::sin(yaw), 0.f, std::cos(yaw));
    const glm::vec3 hr = right * (box.size.x * 0.5f);
    const glm::vec3 hf = forward * (box.size.z * 0.5f);
    const glm::vec3 c(box.center.x, box.center.y, box.center.z);
    // Each corner keeps the height of the box's centre; callers apply the bottom and top
    // themselves.
    out[0] = c - hr - hf;
    out[1] = c - hr + hf;
    out[2] = c + hr + hf;
    out[3] = c + hr - hf;
}

}  // namespace engine
