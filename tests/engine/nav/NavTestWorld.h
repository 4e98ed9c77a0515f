#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "engine/nav/NavMesh.h"

namespace navtest {

// A 40 m square floor with one 4 m block in the middle and, in the +x/+z corner, a closed
// pen whose inside (around kPenInside) cannot be reached from the rest of the floor.
inline const glm::vec3 kBlockCenter{0.f, 1.f, 0.f};
inline const glm::vec3 kBlockSize{4.f, 2.f, 4.f};
inline const glm::vec3 kPenInside{12.f, 0.f, 12.f};

inline engine::NavGeometry World() {
    engine::NavGeometry g;
    g.AddGround({0.f, 0.f, 0.f}, 40.f, 40.f);
    g.AddBox(kBlockCenter, kBlockSize);
    // Pen walls: 8 m outside, 1 m thick, 2 m high.
    const glm::vec3 c = kPenInside;
    g.AddBox(c + glm::vec3(0.f, 1.f, -3.5f), {8.f, 2.f, 1.f});
    g.AddBox(c + glm::vec3(0.f, 1.f, 3.5f), {8.f, 2.f, 1.f});
    g.AddBox(c + glm::vec3(-3.5f, 1.f, 0.f), {1.f, 2.f, 6.f});
    g.AddBox(c + glm::vec3(3.5f, 1.f, 0.f), {1.f, 2.f, 6.f});
    return g;
}

// Built once per test program: the build is the slow part and the mesh is immutable.
inline std::shared_ptr<engine::NavMesh> WorldMesh() {
    static std::shared_ptr<engine::NavMesh> mesh = [] {
        std::string error;
        std::shared_ptr<engine::NavMesh> built = engine::NavMesh::Build(World(), {}, error);
        EXPECT_NE(built, nullptr) << error;
        return built;
    }();
    return mesh;
}

// Whether a point lies within `margin` of the middle block's footprint.
inline bool InBlock(const glm::vec3& p, float margin = 0.f) {
    const glm::vec3 h = kBlockSize * 0.5f + glm::vec3(margin);
    return p.x > kBlockCenter.x - h.x && p.x < kBlockCenter.x + h.x && p.z > kBlockCenter.z - h.z &&
           p.z < kBlockCenter.z + h.z;
}

}  // namespace navtest
