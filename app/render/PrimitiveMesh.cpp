#include "app/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace app {

namespace {

void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) mesh.vertices.push_back({p, n});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rings of vertices around +y joined into bands; each ring is (y, radius, normal's y part).
struct Ring {
    float y;
    float radius;
    float normalY;
    float normalRadial;
};

void AddRevolved(MeshData& mesh, const std::vector<Ring>& rings, int slices) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const auto columns = static_cast<uint32_t>(slices + 1);  // seam vertices doubled
    for (const Ring& ring : rings) {
        for (int i = 0; i <= slices; ++i) {
            const float a = glm::two_pi<float>() * float(i) / float(slices);
            const float cx = std::cos(a), sz = -std::sin(a);
            mesh.vertices.push_back({{ring.radius * cx, ring.y, ring.radius * sz},
                                     glm::normalize(glm::vec3(ring.normalRadial * cx, ring.normalY,
                                                              ring.normalRadial * sz))});
        }
    }
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        // Next to a pole (a ring of no radius) half of each quad has no area: a fan is left.
        const bool poleBelow = rings[r].radius <= 1e-6f, poleAbove = rings[r + 1].radius <= 1e-6f;
        for (uint32_t i = 0; i < uint32_t(slices); ++i) {
            const uint32_t a = base + r * columns + i, b = a + 1;
            const uint32_t c = a + columns, d = c + 1;
            // Rings run bottom to top, angles anticlockwise seen from above.
            if (!poleBelow) mesh.indices.insert(mesh.indices.end(), {a, b, d});
            if (!poleAbove) mesh.indices.insert(mesh.indices.end(), {a, d, c});
        }
    }
}

void AddDisc(MeshData& mesh, float y, float radius, bool up, int slices) {
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 n{0.f, up ? 1.f : -1.f, 0.f};
    mesh.vertices.push_back({{0.f, y, 0.f}, n});
    for (int i = 0; i <= slices; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(slices);
        mesh.vertices.push_back({{radius * std::cos(a), y, -radius * std::sin(a)}, n});
    }
    for (uint32_t i = 0; i < uint32_t(slices); ++i) {
        const uint32_t a = centre + 1 + i, b = a + 1;
        if (up)
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
}

// Quarter circles of a sphere of radius r, from the equator to the pole, centred at `y`.
void AddCapRings(std::vector<Ring>& rings, float y, float r, int stacks, bool top) {
    for (int s = 0; s <= stacks; ++s) {
        const int k = top ? s : stacks - s;  // bottom cap runs pole → equator
        const float phi = glm::half_pi<float>() * float(k) / float(stacks);
        const float sign = top ? 1.f : -1.f;
        rings.push_back(
            {y + sign * r * std::sin(phi), r * std::cos(phi), sign * std::sin(phi), std::cos(phi)});
    }
}

}  // namespace

MeshData MakeBox() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

MeshData MakeSphere(int slices, int stacks) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    std::vector<Ring> rings;
    for (int s = 0; s <= stacks; ++s) {
        const float phi = glm::pi<float>() * float(s) / float(stacks) - glm::half_pi<float>();
        rings.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
    }
    MeshData m;
    AddRevolved(m, rings, slices);
    return m;
}

MeshData MakeCylinder(int slices) {
    slices = std::max(slices, 3);
    MeshData m;
    AddRevolved(m, {{-0.5f, 0.5f, 0.f, 1.f}, {0.5f, 0.5f, 0.f, 1.f}}, slices);
    AddDisc(m, 0.5f, 0.5f, true, slices);
    AddDisc(m, -0.5f, 0.5f, false, slices);
    return m;
}

MeshData MakePlane() {
    MeshData m;
    AddQuad(m, {-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f}, {-0.5f, 0.f, -0.5f},
            {0, 1, 0});
    return m;
}

MeshData MakeCapsule(float height, int slices, int capStacks) {
    slices = std::max(slices, 3);
    capStacks = std::max(capStacks, 1);
    const float r = 0.5f;
    const float half = std::max(height * 0.5f - r, 0.f);  // half the straight part
    std::vector<Ring> rings;
    AddCapRings(rings, -half, r, capStacks, false);
    AddCapRings(rings, half, r, capStacks, true);
    MeshData m;
    AddRevolved(m, rings, slices);
    return m;
}

MeshData MakeLimb(float taper, int slices, int capSteps) {
    slices = std::max(slices, 3);
    capSteps = std::max(capSteps, 1);
    const float rb = 0.5f * std::clamp(taper, 0.05f, 4.f), rt = 0.5f;
    const float end = 0.12f;  // length of each rounded end
    const float slope = (rt - rb) / (1.f - 2.f * end);
    const glm::vec2 side = glm::normalize(glm::vec2(1.f, -slope));  // (radial, y)
    std::vector<Ring> rings;
    auto capRings = [&](float y0, float r, bool top) {
        for (int s = 0; s <= capSteps; ++s) {
            const int k = top ? s : capSteps - s;
            const float phi = glm::half_pi<float>() * float(k) / float(capSteps);
            const float sign = top ? 1.f : -1.f;
            const glm::vec2 n = glm::normalize(glm::mix(side, glm::vec2(0.f, sign), std::sin(phi)));
            rings.push_back({y0 + sign * end * std::sin(phi), r * std::cos(phi), n.y, n.x});
        }
    };
    capRings(-0.5f + end, rb, false);
    capRings(0.5f - end, rt, true);
    MeshData m;
    AddRevolved(m, rings, slices);
    return m;
}

PrimitiveFit FitPrimitive(engine::Primitive primitive, glm::vec3 size) {
    PrimitiveFit fit;
    fit.scale = size;
    if (primitive == engine::Primitive::Capsule) {
        const float width = std::max(std::abs(size.x), 1e-6f);
        fit.capsuleHeight = std::max(1.f, std::round(std::abs(size.y) / width * 20.f) / 20.f);
        // Below a sphere's height it is squashed into an ellipsoid.
        fit.scale = {size.x, size.y / fit.capsuleHeight, size.z};
    }
    if (primitive == engine::Primitive::Plane) fit.scale.y = 1.f;  // flat whatever its height
    return fit;
}

glm::mat3 NormalMatrix(const glm::mat4& model) {
    const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
    // The cofactor matrix is determinant × inverse transpose, and exists for every matrix.
    const glm::mat3 cofactor(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    const float det = glm::dot(x, glm::cross(y, z));
    return det < 0.f ? -cofactor : cofactor;
}

}  // namespace app
