/*
 * Signs grades in and out of the render world as they go live and stop, and picks the one in
 * force.
 */
#include "engine/render/Grading.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const ClassInfo& Grading::Class() {
    static const ClassInfo info = ClassInfo("Grading");
    return info;
}

ColorGrade Grading::Current(const Runtime& runtime) {
    ColorGrade grade;
    // Each visit overwrites the one before, so the last live one visited wins.
    if (RenderWorld* world = runtime.FindService<RenderWorld>())
        world->Gradings().ForEachLive([&](const Grading& g) { grade = g.grade; });
    return grade;
}

void Grading::OnActivate() {
    Engine().GetService<RenderWorld>().Gradings().Join(*this);
}

void Grading::OnDeactivate() {
    if (auto* world = Engine().FindService<RenderWorld>()) world->Gradings().Leave(*this);
}

}  // namespace engine
