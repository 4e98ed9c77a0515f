#include "game/world/KeepOnMesh.h"

#include "engine/core/ClassInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"

namespace {
// Closer than this counts as on the mesh (its surface is a few centimetres off the ground).
constexpr float kOnMesh = 0.02f;
}  // namespace

const engine::ClassInfo& KeepOnMesh::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("KeepOnMesh").Field("reach", &KeepOnMesh::reach);
    return info;
}
void KeepOnMesh::OnCreate() {
    agent_ = Object().Get<engine::NavAgent>();
}

void KeepOnMesh::OnFrame() {
    if (!mesh) return;
    if (const engine::NavAgent* a = agent_.Get(); a && !a->isStopped && a->HasPath()) return;
    engine::SceneObject& self = Object();
    const glm::vec3 here = self.Position();
    // Standing where it was left last frame: the answer would be the same.
    if (checked_ && here == left_ && reach == checkedReach_ && mesh == checkedOn_) return;
    if (const auto on = mesh->NearestPoint(here, reach)) {
        const float dx = on->x - here.x, dz = on->z - here.z;
        if (dx * dx + dz * dz > kOnMesh * kOnMesh) self.SetPosition({on->x, here.y, on->z});
    }
    checked_ = true;
    left_ = self.Position();
    checkedReach_ = reach;
    if (checkedOn_ != mesh) checkedOn_ = mesh;
}
