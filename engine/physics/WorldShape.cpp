/*
 * Places a volume in the world as a point, segment or box core with a radius, and decides whether
 * two such shapes, or a shape and a sphere, overlap. Source::Of gathers the placement and size
 * fields, From bakes the scale into the shape, and the tests work from that result alone. Overlaps
 * orders a pair by core kind so that one routine serves both argument orders. Closed forms handle
 * the pairs except segment against box, which goes to Bullet's GJK distance once cheap sphere
 * tests are inconclusive. Touching counts as overlap.
 */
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
    // a and e are squared lengths that serve as divisors below, so a segment that is really a
    // point is sorted out before any division by its length.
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
            // Parallel segments make denom zero, so s starts at 0 and the clamping of t corrects
            // it. With p1 = (0,0,0), p2 = (1,1,0) and both directions (2,0,0), t comes out as -0.5
            // and is clamped to 0, then s becomes 0.5: squared distance 1.
            s = denom > kEps ? Clamp01((b * f - c * e) / denom) : 0.f;
            t = (b * s + f) / e;
            // The s found above was best for the unclamped t; once t is pinned to an end, s has to
            // be solved again for that end point.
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
            // Bullet takes a capsule's height as the distance between its cap centres, and axis is
            // half of that.
            capsule.emplace(s.radius, 2.f * len);
            // Roll about the axis is irrelevant because a capsule is round. From selects the
            // Segment core only for a positive half length, which keeps len out of zero.
            transform.setRotation(shortestArcQuat(btVector3(0, 1, 0), Bt(s.axis / len)));
        }
    }
    const btConvexShape* Shape() const {
        return box ? static_cast<const btConvexShape*>(&*box) : &*capsule;
    }
};

bool GjkOverlap(const WorldShape& a, const WorldShape& b);

// Separating-axis test of two oriented boxes: their 3 + 3 face normals and 9 edge pairs.
bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kParallel = 1e-6f;  // keeps near-parallel edge axes from reading as gaps
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Each entry is the cosine between an axis of a and an axis of b, so the whole test
            // can run in a's frame.
            r[i][j] = glm::dot(a.basis[i], b.basis[j]);
            ar[i][j] = std::abs(r[i][j]) + kParallel;
        }
    const glm::vec3 d = b.centre - a.centre;
    const glm::vec3 t(glm::dot(d, a.basis[0]), glm::dot(d, a.basis[1]), glm::dot(d, a.basis[2]));
    const glm::vec3& ea = a.half;
    const glm::vec3& eb = b.half;
    // Looks for a gap along a's face normals: axis-aligned boxes of half extent 0.5 with centres
    // 1.2 apart along x give 1.2 against about 1.0, so they are separate.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2])
            return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j])
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The tested axis is the cross product of a's axis i and b's axis j, so a's extent
            // along i and b's along j project to nothing and are left out.
            const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool SegmentBoxOverlap(const WorldShape& seg, const WorldShape& box) {
    // Cheap answers first: the capsule's bounding sphere misses, or its middle or an end
    // ball already touches.
    if (!box.OverlapsSphere(seg.centre, glm::length(seg.axis) + seg.radius)) return false;
    if (box.OverlapsSphere(seg.centre, seg.radius) ||
        box.OverlapsSphere(seg.centre + seg.axis, seg.radius) ||
        box.OverlapsSphere(seg.centre - seg.axis, seg.radius))
        return true;
    // What remains is a capsule whose side, between the three balls tested, may still reach the
    // box.
    return GjkOverlap(seg, box);
}

bool GjkOverlap(const WorldShape& a, const WorldShape& b) {
    const BulletCore ca(a), cb(b);
    btGjkEpaSolver2::sResults result;
    // The distance is read only when the cores are reported apart. It leaves out the capsule's
    // radius, which is why the radii are added on the other side of the comparison.
    const bool separated = btGjkEpaSolver2::Distance(ca.Shape(), ca.transform, cb.Shape(),
                                                     cb.transform, Bt(b.centre - a.centre), result);
    // Not separated: the cores intersect (or touch, when GJK gives up).
    return !separated || result.distance <= a.radius + b.radius;
}

}  // namespace

WorldShape::Source WorldShape::Source::Of(const Volume& volume) {
    const SceneObject& o = volume.Object();
    Source src;
    if (!o.Parent()) {
        // Most volumes sit on root objects: skip the matrix products.
        src.scale = glm::abs(o.localScale);
        src.rotation = o.localRotation;
        // The signed scale is used here, unlike in src.scale, so mirroring moves the offset: scale
        // x = -2 and center x = 1 put the centre 2 units along the rotated negative x, while sizes
        // still grow by 2.
        src.centre = o.localPosition + src.rotation * (o.localScale * volume.center);
    } else {
        src.scale = glm::abs(o.LossyScale());
        src.rotation = o.Rotation();
        src.centre = glm::vec3(o.WorldMatrix() * glm::vec4(volume.center, 1.f));
    }
    // Components a shape does not use stay zero, because Same compares all the bytes of a Source.
    // The casts rely on shape_ matching the concrete class, as the derived constructors ensure.
    switch (volume.GetShape()) {
        case Volume::Shape::Sphere:
            src.size.x = static_cast<const SphereVolume&>(volume).radius;
            break;
        case Volume::Shape::Box:
            src.size = static_cast<const BoxVolume&>(volume).size;
            break;
        case Volume::Shape::Capsule: {
            const auto& cap = static_cast<const CapsuleVolume&>(volume);
            src.size = {cap.radius, cap.height, 0.f};
            break;
        }
    }
    return src;
}

WorldShape WorldShape::From(Volume::Shape shape, const Source& src) {
    WorldShape w;
    const glm::vec3 s = src.scale;
    w.rotation = src.rotation;
    w.centre = src.centre;
    switch (shape) {
        case Volume::Shape::Sphere:
            // A sphere stays a sphere under uneven scale: radius 0.5 with scale (1, 3, 2) becomes
            // 1.5.
            w.radius = src.size.x * std::max({s.x, s.y, s.z});
            break;
        case Volume::Shape::Box:
            w.core = Core::Box;
            w.half = src.size * 0.5f * s;
            w.basis = glm::mat3_cast(w.rotation);
            break;
        case Volume::Shape::Capsule: {
            w.radius = src.size.x * std::max(s.x, s.z);
            // A capsule shorter than its two caps is a sphere.
            const float segment = std::max(src.size.y * s.y * 0.5f - w.radius, 0.f);
            // Height 2 and radius 0.5 at unit scale leave 0.5 from the centre to each cap centre.
            // Height 1 leaves 0 and the core stays Point, so no later test divides by a zero axis
            // length.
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
    // Each world axis collects the projections of all three half extents: a box of half extents 1
    // turned 45 degrees about z reaches 0.707 + 0.707, about 1.414, along x.
    if (core == Core::Box)
        for (int i = 0; i < 3; ++i)
            extent[i] += std::abs(basis[0][i]) * half.x + std::abs(basis[1][i]) * half.y +
                         std::abs(basis[2][i]) * half.z;
    return Bounds{centre - extent, centre + extent};
}

bool WorldShape::IsFinite(const Bounds& b) {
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
            // t runs from -1 to 1 because axis is half the segment. For axis (0,2,0) and a sphere
            // centre offset by (1,3,0), 6 / 4 = 1.5 is clamped to 1, the upper cap centre.
            const float t =
                std::clamp(glm::dot(c - centre, axis) / glm::dot(axis, axis), -1.f, 1.f);
            const glm::vec3 d = c - (centre + axis * t);
            return glm::dot(d, d) <= reach * reach;
        }
        case Core::Box: {
            // The basis is a pure rotation, so its transpose is its inverse. A centre inside the
            // box is unchanged by the clamp, giving distance 0.
            const glm::vec3 local = glm::transpose(basis) * (c - centre);
            const glm::vec3 d = local - glm::clamp(local, -half, half);
            return glm::dot(d, d) <= reach * reach;
        }
    }
    return false;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    // Relies on the enum order Point, Segment, Box: a is the simpler core, so the branches below
    // need only cover each pairing once.
    const WorldShape& a = core <= other.core ? *this : other;
    const WorldShape& b = core <= other.core ? other : *this;
    if (a.core == Core::Point) return b.OverlapsSphere(a.centre, a.radius);
    if (a.core == Core::Segment && b.core == Core::Segment) {
        const float reach = a.radius + b.radius;
        // The helper wants a start point and a full-length direction, hence one end of each
        // segment and twice its half axis.
        return SegmentSegmentDistance2(a.centre - a.axis, a.axis * 2.f, b.centre - b.axis,
                                       b.axis * 2.f) <= reach * reach;
    }
    if (a.core == Core::Segment) return SegmentBoxOverlap(a, b);
    return BoxBoxOverlap(a, b);
}

}  // namespace engine
