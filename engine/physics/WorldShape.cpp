#include "engine/physics/WorldShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

btVector3 Bt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

float Clamp01(float t) {
    return std::clamp(t, 0.f, 1.f);
}

// Squared distance between segments p1 + s*d1 and p2 + t*d2, s and t in [0, 1].
float SegmentSegmentDistance2(glm::vec3 p1, glm::vec3 d1, glm::vec3 p2, glm::vec3 d2) {
    constexpr float kEps = 1e-12f;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    if (a <= kEps && e <= kEps) {
        // both are points
    } else if (a <= kEps) {
        t = Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEps ? Clamp01((b * f - c * e) / denom) : 0.f;
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = Clamp01(-c / a);
            } else if (t > 1.f) {
                t = 1.f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

// The core of a segment or box as a Bullet shape, for the pairs without a closed form.
// Margins are zero or ignored: the GJK distance below is between the bare cores.
struct BulletCore {
    std::optional<btBoxShape> box;
    std::optional<btCapsuleShape> capsule;
    btTransform transform;

    explicit BulletCore(const WorldShape& s) {
        transform.setOrigin(Bt(s.centre));
        if (s.core == WorldShape::Core::Box) {
            box.emplace(Bt(s.half));
            box->setMargin(0.f);
            transform.setRotation(
                btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
        } else {
            const float len = glm::length(s.axis);
            capsule.emplace(s.radius, 2.f * len);
            transform.setRotation(shortestArcQuat(btVector3(0, 1, 0), Bt(s.axis / len)));
        }
    }
    const btConvexShape* Shape() const {
        return box ? static_cast<const btConvexShape*>(&*box) : &*capsule;
    }
};

bool GjkOverlap(const WorldShape& a, const WorldShape& b) {
    const BulletCore ca(a), cb(b);
    btGjkEpaSolver2::sResults result;
    const bool separated = btGjkEpaSolver2::Distance(ca.Shape(), ca.transform, cb.Shape(),
                                                     cb.transform, Bt(b.centre - a.centre), result);
    // Not separated: the cores intersect (or touch, when GJK gives up).
    return !separated || result.distance <= a.radius + b.radius;
}

}  // namespace

WorldShape WorldShape::Of(const Volume& volume) {
    const SceneObject& o = volume.Object();
    const glm::mat4 m = o.WorldMatrix();
    const glm::vec3 s = glm::abs(o.LossyScale());
    WorldShape w;
    w.centre = glm::vec3(m * glm::vec4(volume.center, 1.f));
    w.rotation = o.Rotation();
    switch (volume.GetShape()) {
        case Volume::Shape::Sphere:
            w.radius = static_cast<const SphereVolume&>(volume).radius * std::max({s.x, s.y, s.z});
            break;
        case Volume::Shape::Box:
            w.core = Core::Box;
            w.half = static_cast<const BoxVolume&>(volume).size * 0.5f * s;
            w.basis = glm::mat3_cast(w.rotation);
            break;
        case Volume::Shape::Capsule: {
            const auto& cap = static_cast<const CapsuleVolume&>(volume);
            w.radius = cap.radius * std::max(s.x, s.z);
            // A capsule shorter than its two caps is a sphere.
            const float segment = std::max(cap.height * s.y * 0.5f - w.radius, 0.f);
            if (segment > 0.f) {
                w.core = Core::Segment;
                w.axis = (w.rotation * glm::vec3(0.f, 1.f, 0.f)) * segment;
            }
            break;
        }
    }
    return w;
}

Bounds WorldShape::WorldBounds() const {
    glm::vec3 extent(radius);
    if (core == Core::Segment) extent += glm::abs(axis);
    if (core == Core::Box)
        for (int i = 0; i < 3; ++i)
            extent[i] += std::abs(basis[0][i]) * half.x + std::abs(basis[1][i]) * half.y +
                         std::abs(basis[2][i]) * half.z;
    return Bounds{centre - extent, centre + extent};
}

bool WorldShape::IsFinite() const {
    const Bounds b = WorldBounds();
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return false;
    return true;
}

bool WorldShape::OverlapsSphere(const glm::vec3& c, float r) const {
    const float reach = radius + r;
    switch (core) {
        case Core::Point: {
            const glm::vec3 d = c - centre;
            return glm::dot(d, d) <= reach * reach;
        }
        case Core::Segment: {
            const float t =
                std::clamp(glm::dot(c - centre, axis) / glm::dot(axis, axis), -1.f, 1.f);
            const glm::vec3 d = c - (centre + axis * t);
            return glm::dot(d, d) <= reach * reach;
        }
        case Core::Box: {
            const glm::vec3 local = glm::transpose(basis) * (c - centre);
            const glm::vec3 d = local - glm::clamp(local, -half, half);
            return glm::dot(d, d) <= reach * reach;
        }
    }
    return false;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    const WorldShape& a = core <= other.core ? *this : other;
    const WorldShape& b = core <= other.core ? other : *this;
    if (a.core == Core::Point) return b.OverlapsSphere(a.centre, a.radius);
    if (a.core == Core::Segment && b.core == Core::Segment) {
        const float reach = a.radius + b.radius;
        return SegmentSegmentDistance2(a.centre - a.axis, a.axis * 2.f, b.centre - b.axis,
                                       b.axis * 2.f) <= reach * reach;
    }
    return GjkOverlap(a, b);
}

}  // namespace engine
