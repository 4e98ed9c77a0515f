/*
 * Delivers one clip event to an object's components in two passes. The first collects the live
 * components that publish the operation, and the second invokes them through handles.
 */
#include "engine/anim/AnimationEvents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool DispatchAnimationEvent(SceneObject& object, const AnimationEvent& event) {
    // Most objects have one receiver; avoid a heap list for the common case.
    Ref<Component> first;
    std::vector<Ref<Component>> more;
    for (const auto& c : object.Components()) {
        if (!c->IsLive() || !c->Info().FindOperation(event.operation)) continue;
        if (!first)
            first = Ref<Component>(c.get());
        else
            more.emplace_back(c.get());
    }
    if (!first) {
        LogError("animation event " + event.operation + " on " + object.Path() +
                 ": no component publishes it");
        return false;
    }
    if (Component* c = first.Get(); c && c->IsLive())
        c->Info().Invoke(*c, event.operation, event.arg);
    // Checked again for each receiver, since one called earlier may have removed or deactivated
    // those still waiting; they are then skipped silently.
    for (const Ref<Component>& r : more)
        if (Component* c = r.Get(); c && c->IsLive())
            c->Info().Invoke(*c, event.operation, event.arg);
    return true;
}

}  // namespace engine
