/*
 * Turns world.json and boss.json into checked tables, then tests positions from them against a
 * navigation mesh. Each Load function runs its reader under a guard, filling a table in place, and
 * problems end up as lines in the caller's error list. The readers carry the path of the current
 * entry along, so that a message can name the exact field. Enemy kinds must be loaded beforehand,
 * because spawners are resolved against them, and the point checks come last, because they need
 * both a filled table and a mesh.
 */
#include "content/scenes/SecondPathTables.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/PoseTable.h"
#include "content/scenes/TableReader.h"
#include "content/scenes/Tables.h"
#include "engine/anim/AnimationController.h"
#include "engine/nav/NavMesh.h"
#include "game/enemies/BossAI.h"
#include "game/enemies/BossHealth.h"
#include "game/enemies/BossSkill.h"

namespace content {
namespace {

using tables::json;
using tables::Reader;

// An empty list is accepted and gives an empty vector. Callers that need a certain number of
// points, such as a spawner or the passage pair, test the size themselves.
std::vector<glm::vec3> Points(const Reader& r, const json& parent, const char* key,
                              const std::string& path) {
    const json& list = r.Array(parent, key, path);
    std::vector<glm::vec3> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(r.Point(list[i], Reader::Index(Reader::Join(path, key), i)));
    return out;
}

// Shared by the open world and the arena; `path` is empty for the first and "arena" for the
// second, which keeps their error messages apart.
std::vector<Prop> Props(const Reader& r, const json& parent, const std::string& path) {
    using K = PropKind;
    // The spellings a designer may use. A new PropKind can't be placed from the file until it has
    // a row here.
    static const std::pair<const char*, K> kinds[] = {{"tree", K::Tree},
                                                      {"pine", K::Pine},
                                                      {"stoneLantern", K::StoneLantern},
                                                      {"lanternPost", K::LanternPost},
                                                      {"gate", K::Gate},
                                                      {"rocks", K::Rocks},
                                                      {"bamboo", K::Bamboo}};
    const json& list = r.Array(parent, "props", path);
    std::vector<Prop> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = Reader::Index(Reader::Join(path, "props"), i);
        const json& p = list[i];
        // Must come before the lookups below: value() on something that is not an object throws a
        // library error that would not name the entry.
        if (!p.is_object()) r.Fail(at, "must be an object");
        r.OnlyKeys(p, at, {"kind", "at", "yaw", "scale"});
        // Only the kind is given here; yaw and scale keep Prop's own defaults unless the file sets
        // them.
        Prop prop{tables::Choice(r, p, "kind", at, kinds), {}};
        // A missing "at" becomes a null value, which goes to Point under its full path like any
        // other bad position.
        const glm::vec3 ground = r.Point(p.value("at", json()), at + ".at");
        // Props are placed in the plane, so the height of the point is dropped and z becomes the
        // second coordinate.
        prop.at = {ground.x, ground.z};
        if (p.contains("yaw")) prop.yawDeg = r.Number(p, "yaw", at, -360.f, 360.f);
        if (p.contains("scale")) prop.scale = r.Number(p, "scale", at, 0.25f, 4.f);
        out.push_back(prop);
    }
    return out;
}

// Reads a block's extent. All three numbers are required, as there is no default for a block left
// without a size.
glm::vec3 Size(const Reader& r, const json& parent, const std::string& at) {
    const json& v = parent.value("size", json());
    // The tests run left to right: the element check happens only on an array of three, and once
    // it passes get<double>() below can't meet a wrong type.
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
        r.Fail(at + ".size", "must be a size [x, y, z]");
    // Compared wide: a double beyond a float's range does not convert.
    glm::vec3 size;
    for (int i = 0; i < 3; ++i) {
        const double d = v[i].get<double>();
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well.
        if (!(d >= 0.1 && d <= 50)) r.Fail(at + ".size", "must lie within 0.1..50 on each axis");
        size[i] = static_cast<float>(d);
    }
    return size;
}

// Resolves a spawner's kind name to its index in `kinds`, which is what SpawnerEntry stores, so
// the same list in the same order must be used later. With kinds "a" and "b", the name "b" gives
// 1, while "c" fails with "one of a, b". If two kinds share a name the first wins.
int Kind(const Reader& r, const json& spawner, const std::string& at,
         const std::vector<EnemyKind>& kinds) {
    const std::string name = r.String(spawner, "kind", at);
    std::string known;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].name == name) return static_cast<int>(i);
        known += (i ? ", " : "") + kinds[i].name;
    }
    if (kinds.empty()) return 0;  // levels.json's own error says why
    // No return follows, so this function relies on Fail never coming back.
    r.Fail(at + ".kind", "unknown kind \"" + name + "\"; one of " + known);
}

// Fills `t` field by field, so after a failure the fields already read keep their values and the
// rest stay at the defaults of WorldTables.
void ReadWorld(const std::filesystem::path& dir, const std::vector<EnemyKind>& kinds,
               WorldTables& t) {
    const Reader r("world.json");
    const json root = r.Open(dir);
    if (!root.is_object()) r.Fail("(top)", "must be an object");
    // A new top-level field must be added to this list as well as read below, otherwise files that
    // use it are refused.
    r.OnlyKeys(root, "",
               {"start", "coinValue", "hero", "coins", "stones", "keys", "doors", "spawners",
                "turret", "salesman", "transPoints", "passage", "blocks", "props", "arena"});

    const json& start = r.Object(root, "start", "");
    r.OnlyKeys(start, "start",
               {"stones", "keys", "bloodPotions", "powerPotions", "bloodAdd", "powerAdd"});
    // Counts start at 0 or more: the counters never show a debt.
    t.stones = r.Whole(start, "stones", "start", 0, 1000);
    t.keys = r.Whole(start, "keys", "start", 0, 100);
    t.bloodPotions = r.Whole(start, "bloodPotions", "start", 0, 100);
    t.powerPotions = r.Whole(start, "powerPotions", "start", 0, 100);
    t.bloodAdd = r.Number(start, "bloodAdd", "start", 0.f, 100.f);
    t.powerAdd = r.Number(start, "powerAdd", "start", 0.f, 100.f);

    t.coinValue = r.Whole(root, "coinValue", "", 1, 10000);
    t.hero = r.Point(root.value("hero", json()), "hero");
    t.coins = Points(r, root, "coins", "");
    t.keyPickups = Points(r, root, "keys", "");
    t.doors = Points(r, root, "doors", "");

    const json& stones = r.Array(root, "stones", "");
    for (size_t i = 0; i < stones.size(); ++i) {
        const std::string at = Reader::Index("stones", i);
        if (!stones[i].is_object()) r.Fail(at, "must be an object");
        r.OnlyKeys(stones[i], at, {"at", "num"});
        // Braced initialisers are evaluated in order, so the position is checked before the
        // number.
        t.stonePickups.push_back({r.Point(stones[i].value("at", json()), at + ".at"),
                                  r.Whole(stones[i], "num", at, 1, 1000)});
    }

    const json& spawners = r.Array(root, "spawners", "");
    for (size_t i = 0; i < spawners.size(); ++i) {
        const std::string at = Reader::Index("spawners", i);
        const json& s = spawners[i];
        if (!s.is_object()) r.Fail(at, "must be an object");
        r.OnlyKeys(s, at, {"at", "radius", "destoryTime", "kind", "points"});
        SpawnerEntry e;
        e.at = r.Point(s.value("at", json()), at + ".at");
        e.radius = r.Number(s, "radius", at, 0.5f, 20.f);
        e.destoryTime = r.Number(s, "destoryTime", at, 0.f, 600.f);
        e.kind = Kind(r, s, at, kinds);
        e.points = Points(r, s, "points", at);
        // Points accepts an empty list, but a spawner with nowhere to put its enemies is an error.
        if (e.points.empty()) r.Fail(at + ".points", "no spawn point");
        t.spawners.push_back(std::move(e));
    }

    const json& turret = r.Object(root, "turret", "");
    r.OnlyKeys(turret, "turret", {"at", "yaw", "every", "damage"});
    t.turretAt = r.Point(turret.value("at", json()), "turret.at");
    t.turretYaw = r.Number(turret, "yaw", "turret", -360.f, 360.f);
    t.turretEvery = r.Number(turret, "every", "turret", 0.1f, 60.f);
    // Damage is signed and never positive: 5 points of harm are written as -5, and a plain 5 is
    // out of range.
    t.turretDamage = r.Number(turret, "damage", "turret", -100.f, 0.f);
    t.salesman = r.Point(root.value("salesman", json()), "salesman");

    const std::vector<glm::vec3> carried = Points(r, root, "transPoints", "");
    // Guards the copy below: transPoints is a fixed array of two, and a third point would be
    // written past its end.
    if (carried.size() != 2) r.Fail("transPoints", "must be two points [x, z]");
    std::copy(carried.begin(), carried.end(), t.transPoints);
    t.passage = r.Point(root.value("passage", json()), "passage");

    static const std::pair<const char*, BlockEntry::Look> looks[] = {
        {"rocks", BlockEntry::Look::Rocks}, {"shrine", BlockEntry::Look::Shrine}};
    const json& blocks = r.Array(root, "blocks", "");
    for (size_t i = 0; i < blocks.size(); ++i) {
        const std::string at = Reader::Index("blocks", i);
        const json& b = blocks[i];
        if (!b.is_object()) r.Fail(at, "must be an object");
        r.OnlyKeys(b, at, {"look", "at", "size"});
        t.blocks.push_back({tables::Choice(r, b, "look", at, looks),
                            r.Point(b.value("at", json()), at + ".at"), Size(r, b, at)});
    }
    t.props = Props(r, root, "");

    const json& arena = r.Object(root, "arena", "");
    r.OnlyKeys(arena, "arena", {"pillars", "props"});
    t.arena.pillars = Points(r, arena, "pillars", "arena");
    t.arena.props = Props(r, arena, "arena");
}

// Reads one boss effect. `lasts` decides whether a lifetime is part of it: when false, a
// "lifetime" key in the file is an unknown key and the field keeps BossEffect's default.
BossEffect Effect(const Reader& r, const json& root, const char* key, bool lasts) {
    const json& e = r.Object(root, key, "");
    BossEffect out;
    if (lasts)
        r.OnlyKeys(e, key, {"radius", "damage", "lifetime"});
    else
        r.OnlyKeys(e, key, {"radius", "damage"});
    out.radius = r.Number(e, "radius", key, 0.1f, 20.f);
    out.damage = r.Number(e, "damage", key, -100.f, 0.f);
    if (lasts) out.lifetime = r.Number(e, "lifetime", key, 0.05f, 10.f);
    return out;
}

void ReadBoss(const std::filesystem::path& dir, BossTables& t) {
    const Reader r("boss.json");
    const json root = r.Open(dir);
    if (!root.is_object()) r.Fail("(top)", "must be an object");
    r.OnlyKeys(root, "", {"health", "ringRadius", "ring", "blow", "slash"});
    t.health = r.Number(root, "health", "", 1.f, 1e6f);
    t.ringRadius = r.Number(root, "ringRadius", "", 0.5f, 20.f);
    t.ring = Effect(r, root, "ring", true);
    t.blow = Effect(r, root, "blow", true);
    // The slash is the one effect without a lifetime.
    t.slash = Effect(r, root, "slash", false);
}

}  // namespace

WorldTables LoadWorldTables(const std::filesystem::path& dataDir,
                            const std::vector<EnemyKind>& kinds, std::vector<std::string>& errors) {
    WorldTables t;
    // The guard covers world.json alone, so the poses below are still read after a failure here
    // and the designer sees the problems of both files in one run.
    tables::Guard(errors, [&] { ReadWorld(dataDir, kinds, t); });
    t.salesmanPoses = ReadPoses(dataDir, "salesman_poses.json", nullptr, errors);
    return t;
}

// Reads three files in a fixed order: the controller has to come before the poses, which are read
// against it.
BossTables LoadBossTables(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
    BossTables t;
    tables::Guard(errors, [&] { ReadBoss(dataDir, t); });
    t.animation = tables::ReadController(
        dataDir, "boss.json", {{"Dead"}, {"Walk", "Skill1", "Skill2", "Skill3", "Dead"}}, errors);
    // The controller is null when it could not be read. Its events are then not checked, and the
    // poses below get a null controller.
    if (t.animation)
        CheckAnimationEvents(*t.animation, "the boss",
                             {&BossAI::Class(), &BossHealth::Class(), &BossSkill::Class()}, errors);
    t.poses = ReadPoses(dataDir, "boss_poses.json", t.animation.get(), errors);
    return t;
}

namespace {

// `check(point, field)` fills a line when the point is off `mesh`.
auto OnMesh(const engine::NavMesh& mesh, std::vector<std::string>& errors) {
    // The returned function holds references to `mesh` and `errors`, so it must not outlive them.
    // Both users keep it as a local.
    return [&mesh, &errors](const glm::vec3& p, const std::string& at) {
        const auto on = mesh.NearestPoint(p, kPatrolTolerance * 4.f);
        // The empty result is tested first because the distance dereferences it. Height is
        // ignored: a point 0.3 off in x and 0.4 off in z counts as 0.5 away, whatever its y.
        if (!on || std::hypot(on->x - p.x, on->z - p.z) > kPatrolTolerance)
            errors.push_back("world.json: " + at + ": off the navigation mesh");
    };
}

}  // namespace

// Unlike the readers, this does not stop at the first problem, so one run lists all the stray
// points. The turret, blocks, props and transPoints are not tested.
void CheckWorldPoints(const WorldTables& w, const engine::NavMesh& mesh,
                      std::vector<std::string>& errors) {
    const auto check = OnMesh(mesh, errors);
    check(w.hero, "hero");
    for (size_t i = 0; i < w.coins.size(); ++i) check(w.coins[i], Reader::Index("coins", i));
    for (size_t i = 0; i < w.stonePickups.size(); ++i)
        check(w.stonePickups[i].at, Reader::Index("stones", i) + ".at");
    for (size_t i = 0; i < w.keyPickups.size(); ++i)
        check(w.keyPickups[i], Reader::Index("keys", i));
    // The door itself stands in a wall, so the spot in front of it is tested: a door at x 10, z 40
    // is checked at x 10, z 38.
    for (size_t i = 0; i < w.doors.size(); ++i)
        check(DoorApproach(w.doors[i]), Reader::Index("doors", i) + " (its way in)");
    for (size_t i = 0; i < w.spawners.size(); ++i) {
        const std::string at = Reader::Index("spawners", i);
        check(w.spawners[i].at, at + ".at");
        for (size_t k = 0; k < w.spawners[i].points.size(); ++k)
            check(w.spawners[i].points[k], Reader::Index(at + ".points", k));
    }
    check(w.salesman, "salesman");
    check(w.passage, "passage");
}

// The messages also begin with world.json, as that is where the pillars and props that can cover
// an arrival are placed.
void CheckArenaArrivals(std::span<const glm::vec3> arrivals, const engine::NavMesh& mesh,
                        std::vector<std::string>& errors) {
    const auto check = OnMesh(mesh, errors);
    // Arrivals have no entry in the file to name, so the message gives the coordinates, cut toward
    // zero: 12.7 shows as 12 and -3.6 as -3.
    for (const glm::vec3& p : arrivals)
        check(p, "arena: the arrival at [" + std::to_string(int(p.x)) + ", " +
                     std::to_string(int(p.z)) + "]");
}

}  // namespace content
