#include "engine/physics/Volume.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

const ClassInfo& Volume::Class() {
    static const ClassInfo info = ClassInfo("Volume").Field("isTrigger", &Volume::isTrigger);
    return info;
}
const ClassInfo& Volume::Info() const { return Class(); }

const ClassInfo& SphereVolume::Class() {
    static const ClassInfo info =
        ClassInfo("SphereVolume").Inherit(Volume::Class()).Field("radius", &SphereVolume::radius);
    return info;
}
const ClassInfo& SphereVolume::Info() const { return Class(); }

const ClassInfo& BoxVolume::Class() {
    static const ClassInfo info = ClassInfo("BoxVolume").Inherit(Volume::Class());
    return info;
}
const ClassInfo& BoxVolume::Info() const { return Class(); }

const ClassInfo& CapsuleVolume::Class() {
    static const ClassInfo info = ClassInfo("CapsuleVolume")
                                      .Inherit(Volume::Class())
                                      .Field("radius", &CapsuleVolume::radius)
                                      .Field("height", &CapsuleVolume::height);
    return info;
}
const ClassInfo& CapsuleVolume::Info() const { return Class(); }

Bounds Volume::WorldBounds() const {
    const SceneObject& o = Object();
    const glm::mat4 m = o.WorldMatrix();
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.f));
    const glm::vec3 s = glm::abs(o.LossyScale());
    glm::vec3 half{0.f};
    switch (shape_) {
        case Shape::Sphere: {
            const float r = static_cast<const SphereVolume*>(this)->radius * std::max({s.x, s.y, s.z});
            half = glm::vec3(r);
            break;
        }
        case Shape::Box: {
            // Extents of the rotated box along the world axes.
            const glm::vec3 e = static_cast<const BoxVolume*>(this)->size * 0.5f * s;
            const glm::mat3 r = glm::mat3_cast(o.Rotation());
            for (int i = 0; i < 3; ++i)
                half[i] = std::abs(r[0][i]) * e.x + std::abs(r[1][i]) * e.y + std::abs(r[2][i]) * e.z;
            break;
        }
        case Shape::Capsule: {
            const auto* cap = static_cast<const CapsuleVolume*>(this);
            const float r = cap->radius * std::max(s.x, s.z);
            const float segment = std::max(cap->height * s.y * 0.5f - r, 0.f);
            const glm::vec3 axis = o.Up() * segment;
            half = glm::abs(axis) + glm::vec3(r);
            break;
        }
    }
    return Bounds{c - half, c + half};
}

// Registration with the collision world comes with the world itself.
void Volume::OnActivate() {}
void Volume::OnDeactivate() {}
void Volume::OnRemove() {}

}  // namespace engine
