/*
 * Ties a volume's life to the collision world: creation looks the world up and takes a sequence
 * number, activation adds the volume, and deactivation or removal takes it out. The Class()
 * functions describe the fields of each kind of volume.
 */
#include "engine/physics/Volume.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/WorldShape.h"

namespace engine {

const ClassInfo& Volume::Class() {
    static const ClassInfo info = ClassInfo("Volume").Field("isTrigger", &Volume::isTrigger);
    return info;
}
const ClassInfo& SphereVolume::Class() {
    static const ClassInfo info =
        ClassInfo("SphereVolume").Inherit(Volume::Class()).Field("radius", &SphereVolume::radius);
    return info;
}
const ClassInfo& BoxVolume::Class() {
    static const ClassInfo info = ClassInfo("BoxVolume").Inherit(Volume::Class());
    return info;
}
const ClassInfo& CapsuleVolume::Class() {
    static const ClassInfo info = ClassInfo("CapsuleVolume")
                                      .Inherit(Volume::Class())
                                      .Field("radius", &CapsuleVolume::radius)
                                      .Field("height", &CapsuleVolume::height);
    return info;
}
// Placed afresh from the object on each call, so a move made this frame shows without
// SyncTransforms().
Bounds Volume::WorldBounds() const {
    return WorldShape::Of(*this).WorldBounds();
}

void Volume::OnCreate() {
    world_ = &Engine().GetService<CollisionWorld>();
    sequence_ = world_->NextSequence();
}

void Volume::OnActivate() {
    // Covers activation while world_ is still null; sequence_ is set in OnCreate() alone.
    if (!world_) world_ = &Engine().GetService<CollisionWorld>();
    world_->Add(*this);
}

void Volume::OnDeactivate() {
    if (world_) world_->Remove(*this);
}

void Volume::OnRemove() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
