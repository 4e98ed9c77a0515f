/*
 * Adds a surface to Navigation while it is active, and has the service choose its mesh again when
 * a live surface is given another.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/Runtime.h"
#include "engine/nav/Navigation.h"

namespace engine {

const ClassInfo& NavSurface::Class() {
    static const ClassInfo info = ClassInfo("NavSurface");
    return info;
}
void NavSurface::SetMesh(std::shared_ptr<NavMesh> next) {
    mesh = std::move(next);
    if (IsLive()) Engine().GetService<Navigation>().RefreshActive();
}

void NavSurface::OnActivate() {
    Engine().GetService<Navigation>().AddSurface(*this);
}

void NavSurface::OnDeactivate() {
    // Without a service there is nothing to leave.
    if (auto* nav = Engine().FindService<Navigation>()) nav->RemoveSurface(*this);
}

}  // namespace engine
