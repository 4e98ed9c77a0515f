#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"

namespace engine {

Navigation::Navigation(Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(Phase::Navigation, [this] { Step(runtime_.Time().deltaTime); });
}

Navigation::~Navigation() = default;

void Navigation::Step(float dt) {
    RefreshActive();  // a surface's mesh may have been set or swapped since it activated
    if (!active_) return;
    // Indexes: an agent's step calls no game code, but stay safe if that ever changes.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Advance(*active_, version_, dt);
}

void Navigation::AddSurface(NavSurface& surface) {
    std::erase(surfaces_, &surface);
    surfaces_.push_back(&surface);
    RefreshActive();
}

void Navigation::RemoveSurface(NavSurface& surface) {
    std::erase(surfaces_, &surface);
    RefreshActive();
}

void Navigation::RefreshActive() {
    std::shared_ptr<NavMesh> next;
    for (auto it = surfaces_.rbegin(); it != surfaces_.rend() && !next; ++it) next = (*it)->mesh;
    if (next != active_) {
        active_ = std::move(next);
        ++version_;
    }
}

void Navigation::AddAgent(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void Navigation::RemoveAgent(NavAgent& agent) {
    std::erase(agents_, &agent);
}

}  // namespace engine
