/*
 * Builds a walkable polygon mesh from scene triangles and boxes with Recast, packs it for Detour,
 * and answers location, height and path queries on it. Build voxelises the input, removes what an
 * agent cannot stand on, shrinks the rest by the agent's radius and turns it into polygons; a
 * failing step returns null with a reason. Queries go from a position to a polygon first (Locate),
 * then from two such polygons to a list of corners (Plan). Polygon 0 means "nothing found"
 * throughout. The settings of the build stay with the mesh, because the searches size their boxes
 * from them.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr int kMaxVertsPerPoly = 6;
// Plan keeps its corridor in an array of this size. A longer route is cut off there and, as it
// then lacks the goal's polygon, counts as incomplete.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = kMaxPathPolys + 2;  // room for a point at every polygon crossed
// Nodes one path search may use. When they run out, Detour settles for the route to the explored
// polygon that looked nearest to the goal.
constexpr int kSearchNodes = 2048;
// Build sets this flag on walkable polygons and the query filter asks for it; a polygon without it
// is invisible to every search.
constexpr unsigned short kWalkableFlag = 1;
// A grid past this many columns would take seconds and gigabytes; a cell size slip.
constexpr long long kMaxGridColumns = 16'000'000;

// Keeps the build's own error lines so a failure can say more than which step failed.
class BuildContext : public rcContext {
  public:
    // Logging must be on for doLog to be called at all; the timers are not needed.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(len));
    }
};

// Recast hands out raw allocations; these free them whatever way the build leaves.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // The Recast free functions accept null, so steps that were never reached need no check. A
    // part freed early must be set back to null or it would be freed twice.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Returning nullptr_t lets Build write `return Fail(...)` where a unique_ptr is expected. Error
// lines collected in ctx follow the message in brackets.
std::nullptr_t Fail(std::string& error, const std::string& what,
                    const BuildContext* ctx = nullptr) {
    error = "navigation mesh build failed: " + what;
    if (ctx && !ctx->errors.empty()) error += " (" + ctx->errors + ")";
    return nullptr;
}

bool Reject(std::string& error, const std::string& what) {
    Fail(error, what);
    return false;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Number(float value) {
    char buffer[32];
    // %g prints 0.3 as "0.3", where std::to_string would give "0.300000".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Checks what a scene builder handed in before Recast sees it: Recast itself does not
// validate indices and would read out of bounds.
bool CheckInput(const NavGeometry& g, const NavSettings& s, std::string& error) {
    if (g.indices.empty()) return Reject(error, "the geometry has no walkable triangles");
    if (g.indices.size() % 3 != 0)
        return Reject(error, "the triangle index count is not a multiple of three");
    for (int index : g.indices)
        if (index < 0 || static_cast<size_t>(index) >= g.vertices.size())
            return Reject(error, "triangle index " + std::to_string(index) + " is out of range (" +
                                     std::to_string(g.vertices.size()) + " vertices)");
    // Covers vertices no triangle uses as well, since the grid's bounds are computed over all of
    // them.
    for (const glm::vec3& v : g.vertices)
        if (!Finite(v)) return Reject(error, "a vertex is not a finite number");
    for (size_t i = 0; i < g.obstacles.size(); ++i) {
        const NavBox& box = g.obstacles[i];
        if (!Finite(box.center) || !Finite(box.size) || !std::isfinite(box.yawDeg) ||
            box.size.x <= 0.f || box.size.y <= 0.f || box.size.z <= 0.f)
            return Reject(error,
                          "obstacle " + std::to_string(i) + " has a bad centre, size or yaw");
    }
    // Written as "not greater" rather than "less or equal", so that NaN, for which every
    // comparison is false, is refused too. The checks below follow the same form.
    if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f))
        return Reject(error, "cell size " + Number(s.cellSize) + " and cell height " +
                                 Number(s.cellHeight) + " must be positive");
    if (!(s.agentRadius >= 0.f) || !(s.agentHeight > 0.f) || !(s.agentMaxClimb >= 0.f))
        return Reject(error, "the agent radius, height and climb must not be negative");
    // The installed Recast reads out of bounds when asked for a detail mesh without samples.
    if (!(s.detailSampleDistance >= 1.f))
        return Reject(error, "detail sample distance " + Number(s.detailSampleDistance) +
                                 " must be at least 1 cell");
    return true;
}

// Eight corners and twelve triangles of a box, appended to a flat triangle list.
void AppendBoxTriangles(const NavBox& box, std::vector<float>& out) {
    glm::vec3 base[4];
    NavGeometry::Footprint(box, base);
    glm::vec3 c[8];
    const float y0 = box.center.y - box.size.y * 0.5f;
    const float y1 = box.center.y + box.size.y * 0.5f;
    for (int i = 0; i < 4; ++i) {
        // Corners 0 to 3 are the bottom and 4 to 7 the top, in the same order, so corner i + 4
        // stands right above corner i.
        c[i] = glm::vec3(base[i].x, y0, base[i].z);
        c[i + 4] = glm::vec3(base[i].x, y1, base[i].z);
    }
    // Two triangles a face: top, bottom, then the four sides, all wound to face outwards.
    static const int kTris[12][3] = {{4, 5, 6}, {4, 6, 7}, {0, 2, 1}, {0, 3, 2},
                                     {0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5},
                                     {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    for (const auto& t : kTris)
        for (int k : t) out.insert(out.end(), {c[k].x, c[k].y, c[k].z});
}

}  // namespace

// The query works on the mesh, so it goes first. Either may still be null when Build gives up
// halfway, which Detour's free functions accept.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavSettings& settings,
                                        std::string& error) {
    if (!CheckInput(geometry, settings, error)) return nullptr;
    BuildContext ctx;
    RecastParts parts;

    // Reads the vertices as one packed run of floats. There is at least one: CheckInput has found
    // indices, each pointing at an existing vertex.
    const float* verts = &geometry.vertices[0].x;
    const int nverts = static_cast<int>(geometry.vertices.size());
    const int ntris = geometry.TriangleCount();

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Metres become whole voxels, rounded against the agent: height and radius up, climb down.
    // With cells 0.2 high and 0.3 wide, a height of 1.7 becomes 9 cells, a climb of 0.5 becomes 2
    // and a radius of 0.5 becomes 2, which is 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings.edgeMaxError;
    // The region settings are side lengths in cells, while Recast wants areas: a side of 8 gives
    // 64 cells.
    cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    // From here the settings go the other way, from cells to world units: 6 samples' distance at a
    // cell size of 0.3 is 1.8 m.
    cfg.detailSampleDist = cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;

    // Bounds of the walkable triangles, raised to hold the obstacles standing on them.
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Only the top is raised. Parts of a box beside or below the triangles' bounds are clipped
    // when rasterised, and there is no ground there to block.
    for (const NavBox& box : geometry.obstacles)
        cfg.bmax[1] = std::max(cfg.bmax[1], box.center.y + box.size.y * 0.5f);
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast rounds the extent to the nearest cell, so a strip narrower than half a cell also ends
    // up with 0 columns.
    if (cfg.width <= 0 || cfg.height <= 0)
        return Fail(error, "the walkable triangles have no horizontal extent");
    // Widened before multiplying, because 100,000 by 100,000 cells would overflow an int. A grid
    // of 4,000 by 4,000 is exactly at the limit and still passes.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridColumns)
        return Fail(error, "the grid of " + std::to_string(cfg.width) + " x " +
                               std::to_string(cfg.height) + " cells is too large for cell size " +
                               Number(cfg.cs));

    parts.solid = rcAllocHeightfield();
    if (!parts.solid || !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin,
                                             cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "could not allocate the voxel grid", &ctx);

    // Zero is Recast's unwalkable area. The next call marks the triangles whose normal points up
    // within the slope limit, so steep ones, and those wound clockwise seen from above, stay at
    // zero.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.indices.data(),
                            ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.indices.data(), areas.data(), ntris,
                              *parts.solid, cfg.walkableClimb))
        return Fail(error, "could not rasterise the walkable triangles", &ctx);

    // Obstacles go in after the ground: a solid span reaching higher than the ground then
    // keeps its non-walkable mark instead of inheriting the ground's.
    if (!geometry.obstacles.empty()) {
        std::vector<float> boxTris;
        // Twelve triangles a box, three corners each, three floats a corner.
        boxTris.reserve(geometry.obstacles.size() * 12 * 9);
        for (const NavBox& box : geometry.obstacles) AppendBoxTriangles(box, boxTris);
        const int nbox = static_cast<int>(boxTris.size() / 9);
        std::vector<unsigned char> none(static_cast<size_t>(nbox), RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, boxTris.data(), none.data(), nbox, *parts.solid,
                                  cfg.walkableClimb))
            return Fail(error, "could not rasterise the obstacles", &ctx);
    }

    // This filter can turn unwalkable spans within a climb of walkable ones into floor, the tops
    // of low boxes included; clearing the footprints further down undoes that for boxes. It runs
    // first so that whatever it opens up must still pass the ledge and headroom filters.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

    parts.compact = rcAllocCompactHeightfield();
    if (!parts.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                     *parts.solid, *parts.compact))
        return Fail(error, "could not build the compact heightfield", &ctx);
    // The compact form replaces the voxel grid from here on, so its memory is released before the
    // remaining steps. The null keeps RecastParts from freeing it again.
    rcFreeHeightField(parts.solid);
    parts.solid = nullptr;

    // Even a box lower than a step is an obstacle, never a floor: clear its footprint
    // (and the headroom under it) before the radius is eroded around it.
    for (const NavBox& box : geometry.obstacles) {
        glm::vec3 corners[4];
        NavGeometry::Footprint(box, corners);
        float poly[12];
        for (int i = 0; i < 4; ++i) {
            poly[i * 3] = corners[i].x;
            poly[i * 3 + 1] = corners[i].y;
            poly[i * 3 + 2] = corners[i].z;
        }
        const float bottom = box.center.y - box.size.y * 0.5f;
        const float top = box.center.y + box.size.y * 0.5f;
        // Clears floors from an agent's height below the box to a climb above it. For an agent 1.8
        // high, a box hanging 1.5 above the ground clears from -0.3 and so blocks the ground at 0;
        // one hanging at 2.5 clears from 0.7, and the ground under it stays walkable.
        rcMarkConvexPolyArea(&ctx, poly, 4, bottom - settings.agentHeight,
                             top + settings.agentMaxClimb, RC_NULL_AREA, *parts.compact);
    }

    // Pulling the walkable area back by the radius lets path queries treat the agent as a point.
    // It has to follow the clearing above, or paths would touch the boxes.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact))
        return Fail(error, "could not keep the agent radius off the walls", &ctx);
    // The region step below grows its regions from these distances. Its border size is 0 because
    // the whole mesh is a single tile.
    if (!rcBuildDistanceField(&ctx, *parts.compact))
        return Fail(error, "could not build the distance field", &ctx);
    if (!rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "could not build the regions", &ctx);

    parts.contours = rcAllocContourSet();
    if (!parts.contours || !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError,
                                            cfg.maxEdgeLen, *parts.contours))
        return Fail(error, "could not trace the region contours", &ctx);
    // Tracing succeeds even when nothing walkable is left, so an empty result needs its own test
    // and message.
    if (parts.contours->nconts == 0)
        return Fail(error,
                    "no walkable area is left (surfaces too steep or too small for "
                    "an agent of radius " +
                        Number(settings.agentRadius) + ")");

    parts.polys = rcAllocPolyMesh();
    if (!parts.polys || !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys))
        return Fail(error, "could not build the polygons", &ctx);
    // Adds sampled heights inside each polygon, which SurfaceHeight reads later; the polygons
    // alone are flatter than the ground.
    parts.detail = rcAllocPolyMeshDetail();
    if (!parts.detail ||
        !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *parts.detail))
        return Fail(error, "could not build the height detail", &ctx);

    rcPolyMesh& pm = *parts.polys;
    if (pm.npolys == 0) return Fail(error, "no walkable polygons were produced");
    // Recast leaves the flags for the caller to fill. Left at 0, the filter would reject every
    // polygon.
    for (int i = 0; i < pm.npolys; ++i)
        pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Zeroing leaves the fields not set below, such as the off-mesh connections and the tile's
    // position, empty.
    std::memset(&params, 0, sizeof params);
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Fail(error, "could not pack the polygons for path queries (" +
                               std::to_string(pm.nverts) + " vertices, " +
                               std::to_string(pm.npolys) + " polygons)");

    // Owned from here on, so a failing return below also releases the mesh and the query through
    // the destructor.
    std::unique_ptr<NavMesh> result(new NavMesh());
    result->settings_ = settings;
    result->polygonCount_ = pm.npolys;
    result->mesh_ = dtAllocNavMesh();
    if (!result->mesh_) {
        // No mesh has taken `data` yet, so it is freed by hand here.
        dtFree(data);
        return Fail(error, "out of memory for the navigation mesh");
    }
    // The mesh owns `data` from here, even when init fails.
    if (dtStatusFailed(result->mesh_->init(data, dataSize, DT_TILE_FREE_DATA)))
        return Fail(error, "the packed polygons were rejected");
    result->query_ = dtAllocNavMeshQuery();
    if (!result->query_ || dtStatusFailed(result->query_->init(result->mesh_, kSearchNodes)))
        return Fail(error, "could not set up path queries");
    result->filter_ = std::make_unique<dtQueryFilter>();
    result->filter_->setIncludeFlags(kWalkableFlag);
    return result;
}

NavMesh::Located NavMesh::Nearest(const glm::vec3& p, const glm::vec3& halfExtents,
                                  bool* over) const {
    Located out;
    float nearest[3] = {p.x, p.y, p.z};
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon, so the reference is tested as
    // well. Otherwise the result keeps polygon 0.
    if (dtStatusSucceed(
            query_->findNearestPoly(&p.x, &halfExtents.x, filter_.get(), &ref, nearest, over)) &&
        ref != 0) {
        out.poly = ref;
        out.point = glm::vec3(nearest[0], nearest[1], nearest[2]);
    }
    return out;
}

NavMesh::Located NavMesh::Locate(const glm::vec3& p, const glm::vec3& halfExtents) const {
    // Most searches are for a point on or next to the mesh, and a wide box makes the search
    // visit every polygon in it. Try a box of the agent's size first: its answer stands when no
    // polygon outside it could be nearer by the search's own measure (a polygon under or over
    // the point counts its height less the climb; any other its straight distance).
    const float climb = settings_.agentMaxClimb;
    const float side = settings_.agentRadius + settings_.cellSize;
    // Never larger than the caller's box, so the quick search cannot return something the caller
    // excluded. If the caller's box is no bigger than this one on any axis, the two are equal and
    // one search is enough.
    const glm::vec3 probe = glm::min(glm::vec3(side, climb + side, side), halfExtents);
    if (probe != halfExtents) {
        bool over = false;
        const Located near = Nearest(p, probe, &over);
        if (near.poly != 0) {
            const glm::vec3 d = p - near.point;
            const float vertical = std::max(std::abs(d.y) - climb, 0.f);
            // Repeats Detour's own ranking, in squared metres. With a climb of 0.4, a point 0.5
            // above a polygon measures 0.1 squared, or 0.01, while a point 0.5 to the side
            // measures 0.25.
            const float measure = over ? vertical * vertical : glm::dot(d, d);
            const float inside = std::min({probe.x, probe.y, probe.z});
            const float above = std::max(probe.y - climb, 0.f);
            // A polygon outside the probe is at least `inside` away, or, if under or over the
            // point, measures at least `above`. With radius 0.5, cell 0.3 and climb 0.4 both are
            // 0.8, so anything under 0.64 stands. Ties, and a probe no higher than the climb, go
            // on to the wide search.
            if (measure < std::min(inside * inside, above * above)) return near;
        }
    }
    return Nearest(p, halfExtents, nullptr);
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& p, float maxDistance) const {
    // Refuses NaN along with negative distances.
    if (!(maxDistance >= 0.f)) return std::nullopt;
    const Located at = Locate(p, glm::vec3(maxDistance));
    // The search box reaches further at its corners than on its axes: with a limit of 2, a point
    // 1.9 off in both x and z is found but is about 2.7 away, so it is refused here.
    if (at.poly == 0 || glm::distance(at.point, p) > maxDistance) return std::nullopt;
    return at.point;
}

// Finds the polygons between two located points, then pulls a straight line through them. True
// means there is a route, even one that stops short; `complete` tells whether it reaches the goal.
// On failure the corners are empty and segmentPolys keeps what it held.
bool NavMesh::Plan(const Located& start, const Located& goal, std::vector<glm::vec3>& corners,
                   bool* complete, std::vector<NavPolyRef>* segmentPolys) const {
    corners.clear();
    if (complete) *complete = false;
    if (start.poly == 0 || goal.poly == 0) return false;

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus status = query_->findPath(start.poly, goal.poly, &start.point.x, &goal.point.x,
                                             filter_.get(), polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return false;

    // A corridor that stops short ends at the point of its last polygon nearest the goal.
    glm::vec3 end = goal.point;
    // Both tests are needed: the last polygon shows whether the corridor gets to the goal, and the
    // status whether the search itself gave up early.
    const bool reached =
        polys[npolys - 1] == goal.poly && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (polys[npolys - 1] != goal.poly)
        query_->closestPointOnPoly(polys[npolys - 1], &goal.point.x, &end.x, nullptr);

    float points[kMaxCorners * 3];
    int npoints = 0;
    dtPolyRef refs[kMaxCorners];
    // With a point at every polygon edge crossed, each segment lies in one polygon, whose surface
    // can then be asked for heights along it. Without segmentPolys, only the real turns are
    // returned.
    const int options = segmentPolys ? DT_STRAIGHTPATH_ALL_CROSSINGS : 0;
    if (dtStatusFailed(query_->findStraightPath(&start.point.x, &end.x, polys, npolys, points,
                                                nullptr, refs, &npoints, kMaxCorners, options)))
        return false;
    corners.reserve(static_cast<size_t>(npoints));
    // Point 0 is the start itself and is left out. If start and goal coincide, it can be the only
    // point, so the corners may be empty although the plan succeeds.
    for (int i = 1; i < npoints; ++i)
        corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    if (segmentPolys) {
        // Each point's reference is the polygon entered there: the one its segment crosses.
        segmentPolys->assign(refs, refs + std::max(npoints - 1, 0));
    }
    if (complete) *complete = reached;
    return true;
}

bool NavMesh::SurfaceHeight(NavPolyRef poly, const glm::vec3& p, float* height) const {
    // Uses only x and z of the point. It fails when the point lies outside the polygon or the
    // reference is not valid, so read the height only on true.
    return dtStatusSucceed(query_->getPolyHeight(poly, &p.x, height));
}

std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                                         bool* complete) const {
    // Ends may sit a little off the surface: an object's pivot, a point placed by hand.
    const glm::vec3 extents(settings_.agentRadius * 2.f + settings_.cellSize, settings_.agentHeight,
                            settings_.agentRadius * 2.f + settings_.cellSize);
    // An end with no polygon near it comes back as polygon 0, which Plan refuses, so neither needs
    // a check here.
    const Located start = Locate(from, extents);
    const Located goal = Locate(to, extents);
    std::vector<glm::vec3> corners;
    if (complete) *complete = false;
    if (!Plan(start, goal, corners, complete, nullptr)) return {};
    // Plan leaves the start out; it is put back as the point on the mesh, which may differ a
    // little from `from`.
    corners.insert(corners.begin(), start.point);
    return corners;
}

}  // namespace engine
