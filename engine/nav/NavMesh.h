#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

using NavPolyRef = unsigned int;

// A navigation mesh and its path queries. Built in one piece from a scene's geometry;
// immutable afterwards. Queries share one search state, so use a mesh from one thread
// at a time (the build itself may run on any thread).
class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh. Pure: touches nothing but its arguments. On failure returns null
    // and `error` says which step failed and why.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavSettings& settings,
                                          std::string& error);

    // Corner points of the shortest path from `from` to `to`, both ends included. When
    // `to` cannot be reached the path ends at the reachable point closest to it and
    // `*complete` is false. Empty when either end is off the mesh.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to,
                                    bool* complete = nullptr) const;

    // The closest point of the mesh within `maxDistance` of `p`, if any.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& p, float maxDistance) const;

    const NavSettings& Settings() const { return settings_; }
    int PolygonCount() const { return polygonCount_; }

    // Lower-level access for agents.
    struct Located {
        NavPolyRef poly = 0;
        glm::vec3 point{0.f};
    };
    // Nearest polygon within a box of `halfExtents` around `p` (poly 0 if none).
    Located Locate(const glm::vec3& p, const glm::vec3& halfExtents) const;
    // Fills `corners` (start excluded) along the corridor from `start` to `goal`;
    // returns false if no corridor could be found. `complete` as in FindPath. With
    // `segmentPolys` a point is added wherever the path enters another polygon, and the
    // polygon each segment (ending at corners[i]) runs over is stored, for SurfaceHeight.
    bool Plan(const Located& start, const Located& goal, std::vector<glm::vec3>& corners,
              bool* complete, std::vector<NavPolyRef>* segmentPolys) const;
    // Height of the mesh surface of `poly` under `p`; false if `p` is not over it.
    bool SurfaceHeight(NavPolyRef poly, const glm::vec3& p, float* height) const;

  private:
    NavMesh() = default;
    // One nearest-polygon search over the whole box; `over` tells whether `p` lies over it.
    Located Nearest(const glm::vec3& p, const glm::vec3& halfExtents, bool* over) const;

    NavSettings settings_;
    int polygonCount_ = 0;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace engine
