/*
 * Goes through the listed tags once, at creation, and replaces the mesh in the KeepOnMesh of the
 * objects found; objects without that component are left alone.
 */
#include "game/world/NavHandOver.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/world/KeepOnMesh.h"

const engine::ClassInfo& NavHandOver::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("NavHandOver");
    return info;
}

void NavHandOver::OnCreate() {
    for (const std::string& tag : tags)
        for (engine::SceneObject* o : Engine().FindAllByTag(tag))
            if (auto* keep = o->Get<KeepOnMesh>()) keep->mesh = mesh;
}
