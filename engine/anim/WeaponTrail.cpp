/*
 * Keeps the trail on the Animation service's roster while it is active, and turns each Record call
 * into at most one new slice followed by trimming. Slices are appended in time order, which is why
 * both limits can be kept by popping from the front alone.
 */
#include "engine/anim/WeaponTrail.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"

namespace engine {

const ClassInfo& WeaponTrail::Class() {
    static const ClassInfo info = ClassInfo("WeaponTrail")
                                      .Op("SetEmitting", &WeaponTrail::SetEmitting)
                                      .Field("emitting", &WeaponTrail::emitting)
                                      .Field("length", &WeaponTrail::length)
                                      .Field("maxSegments", &WeaponTrail::maxSegments)
                                      .Field("lifetime", &WeaponTrail::lifetime);
    return info;
}
void WeaponTrail::OnActivate() {
    Engine().GetService<Animation>().Join(*this);
}

void WeaponTrail::OnDeactivate() {
    // Without the service there is no roster to leave, so a failed lookup is simply passed over.
    if (auto* animation = Engine().FindService<Animation>()) animation->Leave(*this);
}

void WeaponTrail::Record(double now, bool timeMoved) {
    if (emitting && timeMoved) {
        const SceneObject& o = Object();
        const glm::vec3 base = o.Position();
        segments_.push_back(TrailSegment{base, base + o.Up() * length, now});
    }
    // A zero or negative maxSegments gives a cap of 0, which empties the trail, the slice just
    // added included.
    const size_t cap = maxSegments > 0 ? static_cast<size_t>(maxSegments) : 0;
    while (segments_.size() > cap) segments_.pop_front();
    if (lifetime > 0.f)
        while (!segments_.empty() && now - segments_.front().time > lifetime) segments_.pop_front();
}

}  // namespace engine
