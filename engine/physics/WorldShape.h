#pragma once
#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Volume.h"

namespace engine {

// A volume placed in the world, written as a core (point, segment or box) grown by a
// radius: sphere = point + r, capsule = segment + r, box = box + 0. Every pair test then
// reduces to "distance between cores <= sum of radii".
struct WorldShape {
    enum class Core : uint8_t { Point, Segment, Box };

    Core core = Core::Point;
    glm::vec3 centre{0.f};
    glm::vec3 axis{0.f};  // segment: from centre - axis to centre + axis
    glm::vec3 half{0.f};  // box: half extents along its own axes
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::mat3 basis{1.f};  // box: its axes as columns
    float radius = 0.f;

    // What a placed shape is made from: the volume's world centre, its object's world
    // rotation and scale, and its own size fields. Equal sources make equal shapes.
    struct Source {
        glm::vec3 centre{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};  // absolute
        glm::vec3 size{0.f};   // sphere: radius; box: full extents; capsule: radius, height

        static Source Of(const Volume& volume);
        // Bit for bit, so a NaN placement reads as unchanged rather than changed every time.
        bool Same(const Source& other) const {
            static_assert(sizeof(Source) == 13 * sizeof(float), "no padding to compare");
            return std::memcmp(this, &other, sizeof(Source)) == 0;
        }
    };

    // Reads the volume's fields and its object's current placement (scale applied).
    static WorldShape Of(const Volume& volume) {
        return From(volume.GetShape(), Source::Of(volume));
    }
    static WorldShape From(Volume::Shape shape, const Source& source);

    Bounds WorldBounds() const;
    // False for bounds with NaN or infinite values: such a volume matches nothing.
    static bool IsFinite(const Bounds& bounds);
    bool OverlapsSphere(const glm::vec3& c, float r) const;
    bool Overlaps(const WorldShape& other) const;
};

}  // namespace engine
