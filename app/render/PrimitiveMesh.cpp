#include "app/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <utility>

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

// A profile of (radius, y) points turned round +y, each step a band. The profile runs with
// the solid on its left (up the outside, in along a top), so every band faces out of it;
// bands meeting at less than `creaseDeg` share their normals (a smooth curve), others keep
// their own (an edge). A profile ending where it starts is a closed loop.
void AddLathe(MeshData& mesh, const std::vector<glm::vec2>& profile, int slices,
              float creaseDeg = 40.f) {
    const size_t n = profile.size();
    if (n < 2) return;
    const bool loop = glm::distance(profile.front(), profile.back()) < 1e-6f;
    std::vector<glm::vec2> side(n - 1);  // each band's outward normal, as (radial, y)
    for (size_t i = 0; i + 1 < n; ++i) {
        const glm::vec2 d = profile[i + 1] - profile[i];
        side[i] = glm::normalize(glm::vec2(d.y, -d.x));
    }
    const float smooth = std::cos(glm::radians(creaseDeg));
    // The other band at point k than band s, if there is one.
    auto neighbour = [&](size_t k, size_t s) -> int {
        if (k == 0) return loop ? int(n - 2) : -1;
        if (k == n - 1) return loop ? 0 : -1;
        return int(s == k ? k - 1 : k);
    };
    auto normalAt = [&](size_t k, size_t s) {
        const int o = neighbour(k, s);
        if (o >= 0 && glm::dot(side[s], side[size_t(o)]) > smooth)
            return glm::normalize(side[s] + side[size_t(o)]);
        return side[s];
    };
    auto ring = [&](glm::vec2 at, glm::vec2 normal) {
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= slices; ++i) {
            const float a = glm::two_pi<float>() * float(i) / float(slices);
            const float cx = std::cos(a), sz = -std::sin(a);
            mesh.vertices.push_back(
                {{at.x * cx, at.y, at.x * sz},
                 glm::normalize(glm::vec3(normal.x * cx, normal.y, normal.x * sz))});
        }
        return first;
    };
    uint32_t carried = 0;
    bool carry = false;  // the last band's end ring serves this one's start
    for (size_t s = 0; s + 1 < n; ++s) {
        const glm::vec2 p0 = profile[s], p1 = profile[s + 1];
        const glm::vec2 n0 = normalAt(s, s), n1 = normalAt(s + 1, s);
        const uint32_t a0 = carry ? carried : ring(p0, n0);
        const uint32_t c0 = ring(p1, n1);
        const bool poleBelow = p0.x <= 1e-6f, poleAbove = p1.x <= 1e-6f;
        for (uint32_t i = 0; i < uint32_t(slices); ++i) {
            const uint32_t a = a0 + i, b = a + 1, c = c0 + i, d = c + 1;
            if (!poleBelow) mesh.indices.insert(mesh.indices.end(), {a, b, d});
            if (!poleAbove) mesh.indices.insert(mesh.indices.end(), {a, d, c});
        }
        carried = c0;
        carry = s + 2 < n && glm::dot(side[s], side[s + 1]) > smooth;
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

MeshData MakeCoin(int slices) {
    slices = std::max(slices, 3);
    constexpr float hole = 0.13f, face = 0.15f;  // the face is 0.3 thick, the rim 1
    MeshData m;
    AddLathe(m,
             {{0.5f, -0.5f},
              {0.5f, 0.5f},
              {0.41f, 0.5f},
              {0.36f, face},
              {hole, face},
              {hole, -face},
              {0.36f, -face},
              {0.41f, -0.5f},
              {0.5f, -0.5f}},
             slices);
    return m;
}

MeshData MakeRing(int slices, int bandSteps) {
    slices = std::max(slices, 3);
    bandSteps = std::max(bandSteps, 3);
    // A circle of 0.1 round the band's middle 0.4 out, stretched to the full height.
    std::vector<glm::vec2> profile;
    for (int k = 0; k <= bandSteps; ++k) {
        const float t = glm::two_pi<float>() * float(k % bandSteps) / float(bandSteps);
        profile.push_back({0.4f + 0.1f * std::cos(t), 0.5f * std::sin(t)});
    }
    MeshData m;
    AddLathe(m, profile, slices, 60.f);
    return m;
}

MeshData MakeBottle(int slices) {
    slices = std::max(slices, 3);
    MeshData m;
    AddLathe(m,
             {{0.f, -0.5f},
              {0.4f, -0.5f},
              {0.48f, -0.44f},
              {0.5f, -0.3f},
              {0.5f, -0.06f},
              {0.45f, 0.08f},
              {0.33f, 0.18f},
              {0.18f, 0.25f},
              {0.14f, 0.31f},
              {0.14f, 0.41f},
              {0.19f, 0.43f},
              {0.19f, 0.5f},
              {0.f, 0.5f}},
             slices);
    return m;
}

MeshData MakeRock(int detail) {
    // An icosahedron, split `detail` times, its corners pushed in by a fixed hash of their
    // direction: the same lump every time, its faces lit flat.
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<glm::vec3> corners = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                      {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                      {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& c : corners) c = glm::normalize(c);
    std::vector<glm::uvec3> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int step = 0; step < detail; ++step) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        auto middle = [&](uint32_t a, uint32_t b) {
            const auto key = std::minmax(a, b);
            auto it = middles.find(key);
            if (it != middles.end()) return it->second;
            corners.push_back(glm::normalize(corners[a] + corners[b]));
            return middles[key] = uint32_t(corners.size() - 1);
        };
        std::vector<glm::uvec3> split;
        for (const glm::uvec3& f : faces) {
            const uint32_t ab = middle(f.x, f.y), bc = middle(f.y, f.z), ca = middle(f.z, f.x);
            split.insert(split.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(split);
    }
    for (glm::vec3& c : corners) {
        const float h = std::sin(glm::dot(c, glm::vec3(12.9898f, 78.233f, 37.719f))) * 43758.547f;
        c *= 0.78f + 0.22f * (h - std::floor(h));
        c.y = std::max(c.y, -0.55f);  // it sits on a broken flat
    }
    // Into the unit box, centred.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    for (glm::vec3& c : corners) c = (c - (lo + hi) * 0.5f) / (hi - lo);
    MeshData m;
    for (const glm::uvec3& f : faces) {
        const glm::vec3 a = corners[f.x], b = corners[f.y], c = corners[f.z];
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (const glm::vec3& p : {a, b, c}) m.vertices.push_back({p, n});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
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
