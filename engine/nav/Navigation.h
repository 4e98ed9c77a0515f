#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent;
class NavSurface;

// The navigation runtime: which mesh the agents walk on, and the agents themselves, moved
// once a frame in the navigation phase by the game delta (so time scale 0 freezes them).
class Navigation : public Service {
  public:
    explicit Navigation(Runtime& runtime);
    ~Navigation() override;

    // The mesh of the most recently activated surface that is still active; null if none.
    NavMesh* ActiveMesh() const { return active_.get(); }
    const std::shared_ptr<NavMesh>& ActiveMeshShared() const { return active_; }
    // Changes whenever the active mesh does; agents re-place themselves when it moves on.
    uint64_t MeshVersion() const { return version_; }
    int AgentCount() const { return static_cast<int>(agents_.size()); }

    // One navigation step (the runtime calls it; benchmarks may too).
    void Step(float dt);

  private:
    friend class NavAgent;
    friend class NavSurface;

    void AddSurface(NavSurface& surface);
    void RemoveSurface(NavSurface& surface);
    void RefreshActive();
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);

    Runtime& runtime_;
    std::vector<NavSurface*> surfaces_;  // live surfaces, in activation order
    std::vector<NavAgent*> agents_;      // live agents, in activation order (the step order)
    std::shared_ptr<NavMesh> active_;
    uint64_t version_ = 0;
};

}  // namespace engine
