#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class CollisionWorld;

// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
};

// A collision volume on a scene object: sphere, box or capsule, solid or trigger, on the
// object's layer. Follows its object's placement. Enabled is the component's own flag;
// a disabled volume (or one whose object is inactive) takes part in nothing: it is in the
// runtime's CollisionWorld exactly while it is live. Scale applies: a sphere's radius by
// the largest axis, a box per axis, a capsule's radius by the larger of x and z and its
// height by y.
class Volume : public Component {
  public:
    enum class Shape { Sphere, Box, Capsule };

    bool isTrigger = false;
    glm::vec3 center{0.f};  // in the object's local space

    explicit Volume(Shape shape) : shape_(shape) {}
    ENGINE_CLASS_INFO();

    Shape GetShape() const { return shape_; }
    Bounds WorldBounds() const;
    // Whether it takes part now: enabled, created and its object active in the hierarchy.
    bool Participates() const { return IsLive(); }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemove() override;

  protected:
    Shape shape_;

  private:
    friend class CollisionWorld;
    CollisionWorld* world_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, for stable query and event order
    int worldIndex_ = -1;    // slot in the collision world, -1 while not in it
};

class SphereVolume : public Volume {
  public:
    float radius = 0.5f;
    SphereVolume() : Volume(Shape::Sphere) {}
    ENGINE_CLASS_INFO();
};

class BoxVolume : public Volume {
  public:
    glm::vec3 size{1.f};  // full extents, local space
    BoxVolume() : Volume(Shape::Box) {}
    ENGINE_CLASS_INFO();
};

// Capsule along the object's local up axis.
class CapsuleVolume : public Volume {
  public:
    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    CapsuleVolume() : Volume(Shape::Capsule) {}
    ENGINE_CLASS_INFO();
};

}  // namespace engine
