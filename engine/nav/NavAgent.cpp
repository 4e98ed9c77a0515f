#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/Navigation.h"

namespace engine {
namespace {

// Closer than this to the end of the path is there.
constexpr float kArriveEpsilon = 1e-3f;
// The object has been moved by something else when it is this far from where we put it.
constexpr float kMovedTolerance = 1e-4f;
// An agent's own position is on the mesh: a small box finds its polygon quickly.
const glm::vec3 kOnMeshExtents(0.5f, 1.f, 0.5f);

// Within `tolerance`; the same point is, without a square root.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    return a == b || glm::distance(a, b) <= tolerance;
}

}  // namespace

const ClassInfo& NavAgent::Class() {
    static const ClassInfo info = ClassInfo("NavAgent")
                                      .Op("Stop", &NavAgent::Stop)
                                      .Op("Resume", &NavAgent::Resume)
                                      .Op("ResetPath", &NavAgent::ResetPath)
                                      .Field("speed", &NavAgent::speed)
                                      .Field("angularSpeed", &NavAgent::angularSpeed)
                                      .Field("stoppingDistance", &NavAgent::stoppingDistance)
                                      .Field("acceleration", &NavAgent::acceleration)
                                      .Field("isStopped", &NavAgent::isStopped)
                                      .Field("snapDistance", &NavAgent::snapDistance);
    return info;
}
void NavAgent::OnActivate() {
    placed_ = false;  // wherever the object is now, find the mesh under it on the next step
    unsettled_ = false;
    Engine().GetService<Navigation>().AddAgent(*this);
}

void NavAgent::OnDeactivate() {
    velocity_ = glm::vec3(0.f);
    if (auto* nav = Engine().FindService<Navigation>()) nav->RemoveAgent(*this);
}

const NavMesh* NavAgent::Mesh() const {
    const auto* nav = Engine().FindService<Navigation>();
    return nav ? nav->ActiveMesh() : nullptr;
}

NavMesh::Located NavAgent::Snap(const NavMesh& mesh, const glm::vec3& p) const {
    // The search box finds polygons whose bounds come near; the point itself must too.
    NavMesh::Located at = mesh.Locate(p, glm::vec3(snapDistance));
    if (at.poly != 0 && glm::distance(at.point, p) > snapDistance) at.poly = 0;
    return at;
}

bool NavAgent::Warp(const glm::vec3& position) {
    const NavMesh* mesh = Mesh();
    if (!mesh) return false;
    const NavMesh::Located at = Snap(*mesh, position);
    if (at.poly == 0) return false;
    ResetPath();
    at_ = at;
    placed_ = true;
    unsettled_ = false;
    meshVersion_ = Engine().GetService<Navigation>().MeshVersion();
    Object().SetPosition(at_.point);
    written_ = Object().Position();
    return true;
}

bool NavAgent::SetDestination(const glm::vec3& target) {
    const Navigation* nav = Engine().FindService<Navigation>();
    const NavMesh* mesh = nav ? nav->ActiveMesh() : nullptr;
    if (!mesh) return false;
    // Patrols and chasers ask for the same point frame after frame; the mesh point it snaps
    // to is kept until the point, the mesh or the snap distance changes.
    const uint64_t version = nav->MeshVersion();
    if (!asked_.valid || asked_.target != target || asked_.meshVersion != version ||
        asked_.snapDistance != snapDistance) {
        asked_ = {true, target, version, snapDistance, Snap(*mesh, target)};
    }
    const NavMesh::Located& goal = asked_.goal;
    if (goal.poly == 0) return false;
    // The same point again leaves the path as it is.
    if (HasPath() && goal.point == target_) return true;
    target_ = goal.point;
    complete_ = false;
    Settle();
    // A guard asks for the point it stands on every frame: the exact matches spare the roots.
    const bool upToDate =
        placed_ && meshVersion_ == version && Near(Object().Position(), written_, kMovedTolerance);
    if (upToDate && Near(at_.point, target_, kArriveEpsilon)) {
        // Already there: arrived at once, so callers see 0 to go this very frame.
        Arrive();
        return true;
    }
    // Planned in the navigation step, once however often the target moves in a frame.
    pending_ = true;
    return true;
}

void NavAgent::Stop() {
    isStopped = true;
    velocity_ = glm::vec3(0.f);
}

void NavAgent::Resume() {
    isStopped = false;
}

void NavAgent::ResetPath() {
    Arrive();
    velocity_ = glm::vec3(0.f);
}

float NavAgent::RemainingDistance() const {
    Settle();
    // Not planned yet: as the crow flies, which is never more than the path.
    if (pending_) return glm::distance(placed_ ? at_.point : Object().Position(), target_);
    if (next_ >= corners_.size()) return 0.f;
    return glm::distance(at_.point, corners_[next_]) + tail_[next_];
}

std::vector<glm::vec3> NavAgent::Corners() const {
    if (pending_ || next_ >= corners_.size()) return {};
    return {corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end()};
}

void NavAgent::Arrive() {
    corners_.clear();
    segmentPolys_.clear();
    tail_.clear();
    next_ = 0;
    pending_ = false;
}

void NavAgent::Replan(const NavMesh& mesh) {
    pending_ = false;
    NavMesh::Located start = mesh.Locate(at_.point, kOnMeshExtents);
    if (start.poly == 0) start = Snap(mesh, at_.point);
    // The destination was placed on the mesh of its time; that mesh may have been replaced.
    const NavMesh::Located goal = Snap(mesh, target_);
    if (start.poly == 0 || goal.poly == 0 ||
        !mesh.Plan(start, goal, corners_, &complete_, &segmentPolys_)) {
        Arrive();
        return;
    }
    at_ = start;
    next_ = 0;
    tail_.assign(corners_.size(), 0.f);
    for (size_t i = corners_.size(); i-- > 1;)
        tail_[i - 1] = tail_[i] + glm::distance(corners_[i - 1], corners_[i]);
}

void NavAgent::Settle() const {
    if (!unsettled_) return;
    unsettled_ = false;
    // A mesh swapped in since the object moved is the one it stands on from now anyway.
    const NavMesh* mesh = Mesh();
    at_ = mesh ? Snap(*mesh, movedTo_) : NavMesh::Located{};
    placed_ = at_.poly != 0;
    if (!placed_) at_.point = movedTo_;
}

void NavAgent::Advance(const NavMesh& mesh, uint64_t meshVersion, float dt) {
    velocity_ = glm::vec3(0.f);
    const glm::vec3 here = Object().Position();
    if ((!placed_ && !unsettled_) || meshVersion_ != meshVersion ||
        !Near(here, written_, kMovedTolerance)) {
        // Something else placed the object (or the mesh changed): stand where it is now.
        // The search waits until the agent walks or is asked where it is: root motion moves a
        // stopped chaser every frame.
        movedTo_ = here;
        unsettled_ = true;
        meshVersion_ = meshVersion;
        written_ = here;
        if (next_ < corners_.size()) pending_ = true;
    }
    if (isStopped) return;
    Settle();
    if (!placed_) return;
    if (pending_) Replan(mesh);
    if (next_ >= corners_.size() || dt <= 0.f) return;

    const glm::vec3 from = at_.point;
    const glm::vec3 heading = corners_[next_] - from;
    float travel = std::min(speed * dt, RemainingDistance() - stoppingDistance);
    glm::vec3 pos = from;
    while (travel > 0.f && next_ < corners_.size()) {
        const float d = glm::distance(pos, corners_[next_]);
        if (d <= travel) {
            pos = corners_[next_++];
            travel -= d;
        } else {
            pos += (corners_[next_] - pos) * (travel / d);
            travel = 0.f;
        }
    }
    // Straight lines between corners cut through bends in the ground; stand on the surface.
    float height = 0.f;
    if (next_ < corners_.size() && mesh.SurfaceHeight(segmentPolys_[next_], pos, &height))
        pos.y = height;
    at_.point = pos;

    const float left = RemainingDistance();
    if (left <= std::max(stoppingDistance, kArriveEpsilon)) {
        if (left <= kArriveEpsilon) at_.point = corners_.back();
        Arrive();
    }
    velocity_ = (at_.point - from) / dt;
    TurnTowards(glm::length(velocity_) > 0.f ? velocity_ : heading, dt);
    Object().SetPosition(at_.point);
    written_ = Object().Position();
}

void NavAgent::TurnTowards(const glm::vec3& direction, float dt) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-12f) return;
    const float wanted = std::atan2(direction.x, direction.z);
    const glm::vec3 forward = Object().Forward();
    float yaw = wanted;
    if (forward.x * forward.x + forward.z * forward.z > 1e-12f) {
        yaw = std::atan2(forward.x, forward.z);
        float delta = std::remainder(wanted - yaw, glm::two_pi<float>());
        const float maxTurn = glm::radians(std::max(angularSpeed, 0.f)) * dt;
        delta = std::clamp(delta, -maxTurn, maxTurn);
        yaw += delta;
    }
    Object().SetRotation(glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace engine
