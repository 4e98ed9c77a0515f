#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class Navigation;

// Walks its object over the active navigation mesh. Each frame (navigation phase, game
// delta) a live agent that is not stopped moves along its path at `speed`, turns its
// object about the vertical axis towards where it goes, and writes the object's world
// position. Agents do not avoid each other.
//
// Destinations: a point within `snapDistance` of the mesh is taken at the nearest point
// of the mesh; one further off is refused (SetDestination returns false and the current
// path stays). A point on the mesh that cannot be reached from where the agent stands is
// approached as far as the mesh allows: the path ends at the reachable point closest to
// it, and arriving there counts as arriving.
class NavAgent : public Component {
  public:
    float speed = 3.5f;          // m/s
    float angularSpeed = 720.f;  // deg/s
    float stoppingDistance = 0.f;
    // Kept for scene data; agents reach full speed at once and stop dead on arrival.
    float acceleration = 8.f;
    bool isStopped = false;
    float snapDistance = 2.f;  // how far off the mesh a warp or destination may lie

    ENGINE_CLASS_INFO();

    // Places the agent (and its object) on the mesh point nearest `position`; drops the
    // path. False, and nothing moves, when there is no mesh point within snapDistance.
    bool Warp(const glm::vec3& position);
    bool SetDestination(const glm::vec3& target);
    // A stopped agent keeps its path (and keeps planning) but does not move.
    void Stop();
    void Resume();
    void ResetPath();

    // Distance along the path still to go; exactly 0 once arrived or with no destination.
    float RemainingDistance() const;
    bool HasPath() const { return pending_ || next_ < corners_.size(); }
    // True while a path is being followed that ends short of its destination.
    bool PathPartial() const { return HasPath() && !pending_ && !complete_; }
    glm::vec3 Destination() const { return target_; }
    glm::vec3 Velocity() const { return velocity_; }
    // Corners still ahead, the last one the end of the path.
    std::vector<glm::vec3> Corners() const;

    void OnActivate() override;
    void OnDeactivate() override;

  private:
    friend class Navigation;

    const NavMesh* Mesh() const;
    NavMesh::Located Snap(const NavMesh& mesh, const glm::vec3& p) const;
    void Advance(const NavMesh& mesh, uint64_t meshVersion, float dt);
    void Replan(const NavMesh& mesh);
    // Finds where the agent stands after its object was moved by something else.
    void Settle() const;
    void Arrive();
    void TurnTowards(const glm::vec3& direction, float dt);

    // Where the agent stands on the mesh (poly 0: not placed) and what it last wrote to its
    // object, to notice when something else moved the object. After such a move the polygon
    // under `movedTo_` is found on first need (Settle), which reading the state may be.
    mutable NavMesh::Located at_;
    mutable bool placed_ = false;
    mutable bool unsettled_ = false;
    glm::vec3 movedTo_{0.f};
    glm::vec3 written_{0.f};
    uint64_t meshVersion_ = 0;

    // The last destination asked for and the mesh point it snapped to.
    struct Asked {
        bool valid = false;
        glm::vec3 target{0.f};
        uint64_t meshVersion = 0;
        float snapDistance = 0.f;
        NavMesh::Located goal;
    };
    Asked asked_;

    glm::vec3 target_{0.f};
    bool pending_ = false;   // destination set, path not planned yet
    bool complete_ = false;  // the path reaches the destination
    std::vector<glm::vec3> corners_;
    std::vector<NavPolyRef> segmentPolys_;  // polygon under the way to each corner
    std::vector<float> tail_;               // path length from each corner to the end
    size_t next_ = 0;                       // index of the corner walked towards
    glm::vec3 velocity_{0.f};
};

}  // namespace engine
