#include <cmath>
#include <glm/geometric.hpp>

#include "app/driver/Driver.h"
#include "engine/nav/NavAgent.h"
#include "services/analytics/Analytics.h"

namespace driver {
namespace {

// Moves an object as a level designer would drag it: a navigation agent is warped (so it
// keeps walking from there), anything else is simply set down.
void PutAt(engine::SceneObject& o, glm::vec3 point) {
    if (auto* agent = o.Get<engine::NavAgent>(); agent && agent->IsLive() && agent->Warp(point))
        return;
    o.SetPosition(point);
}

// Level with `target` at distance d from it, on the side the object already stands (in
// front of the target when they coincide), turned to face it.
void PutNear(engine::SceneObject& o, const engine::SceneObject& target, float d) {
    const glm::vec3 at = target.Position();
    glm::vec3 away = o.Position() - at;
    away.y = 0.f;
    if (glm::length(away) < 1e-4f) {
        away = target.Forward();
        away.y = 0.f;
        if (glm::length(away) < 1e-4f) away = {0.f, 0.f, 1.f};
    }
    PutAt(o, at + glm::normalize(away) * d);
    o.LookAt({at.x, o.Position().y, at.z});
}

Outcome Place(Driver& d, const Driver::Args& a) {
    constexpr const char* kUsage = "usage: place TARGET X Y Z | place TARGET near OTHER D";
    glm::vec3 point{0.f};
    float distance = 0.f;
    const bool near = a.size() == 4 && a[1] == "near";
    if (near ? !ParseFloat(a[3], distance)
             : a.size() != 4 || !ParseFloat(a[1], point.x) || !ParseFloat(a[2], point.y) ||
                   !ParseFloat(a[3], point.z))
        return Outcome::Bad(kUsage);
    auto objects = d.Resolve(a[0]);
    if (objects.empty()) return Outcome::Bad("no object '" + a[0] + "'");
    if (!near) {
        for (engine::SceneObject* o : objects) PutAt(*o, point);
        return Outcome::Ok();
    }
    auto targets = d.Resolve(a[2]);
    if (targets.empty()) return Outcome::Bad("no object '" + a[2] + "'");
    for (engine::SceneObject* o : objects) PutNear(*o, *targets[0], distance);
    return Outcome::Ok();
}

Outcome CountOf(const std::string& what, int seen, int want) {
    if (seen == want) return Outcome::Ok();
    return Outcome::Failed("expected " + std::to_string(want) + " " + what + ", saw " +
                           std::to_string(seen));
}

// expect count log "LINE" N | expect count analytics KIND NAME N, KIND as in expect analytics
// (progression, design, or a status Start, Complete, Fail).
Outcome Count(Driver& d, const Driver::Args& a) {
    int want = 0;
    if (a.size() == 3 && a[0] == "log" && ParseInt(a[2], want))
        return CountOf("log lines \"" + a[1] + "\"", d.LogLines().Count(a[1]), want);
    if (a.size() == 4 && a[0] == "analytics" && ParseInt(a[3], want)) {
        const std::string& kind = a[1];
        const bool status = kind == "Start" || kind == "Complete" || kind == "Fail";
        if (!status && kind != "progression" && kind != "design")
            return Outcome::Bad("analytics kind is progression, design, Start, Complete or Fail");
        const int seen = analytics::Analytics::Of(d.Engine())
                             .Count(status ? "progression" : kind, status ? kind : "", a[2]);
        return CountOf(kind + " events " + a[2], seen, want);
    }
    return Outcome::Bad("usage: expect count log \"LINE\" N | expect count analytics KIND NAME N");
}

// expect near TARGET X Z D: the first TARGET stands within D of (X, Z) on the ground, the way a
// walk is checked without moving anything.
Outcome Near(Driver& d, const Driver::Args& a) {
    glm::vec2 point{0.f};
    float within = 0.f;
    if (a.size() != 4 || !ParseFloat(a[1], point.x) || !ParseFloat(a[2], point.y) ||
        !ParseFloat(a[3], within))
        return Outcome::Bad("usage: expect near TARGET X Z D");
    auto objects = d.Resolve(a[0]);
    if (objects.empty()) return Outcome::Bad("no object '" + a[0] + "'");
    const glm::vec3 at = objects[0]->Position();
    if (glm::distance(glm::vec2(at.x, at.z), point) <= within) return Outcome::Ok();
    return Outcome::Failed("expected " + objects[0]->Path() + " within " + a[3] + " of " + a[1] +
                           ", " + a[2] + ", saw it at " + engine::FormatValue(at.x) + ", " +
                           engine::FormatValue(at.z));
}

}  // namespace

// Setting a scene up by hand, and counting what happened.
void AddWorldCommands(Driver& driver) {
    driver.AddAction("place",
                     "place TARGET X Y Z | place TARGET near OTHER D   set objects down (agents "
                     "are warped); near: D from OTHER, facing it",
                     Place);
    driver.AddExpect("count", "expect count log \"LINE\" N | expect count analytics KIND NAME N",
                     Count);
    driver.AddExpect("near", "expect near TARGET X Z D         it stands within D of X, Z", Near);
}

}  // namespace driver
