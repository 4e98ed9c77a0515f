/*
 * Turns the designer's JSON files into a GamePlayTables and checks them on the way. A reader per
 * file fills the shared table as it goes and throws at the first problem; Guard turns that into
 * one line in `errors`, so whatever was read before the problem stays in the table. Levels are
 * read before objectives, whose count is held against them, and the animation controllers before
 * the poses that are read with them. The single-table loaders run one reader on a temporary table
 * and keep just the list they need. The checks at the end work on data already loaded and go on
 * after a problem, adding a line for every one they find.
 */
#include "content/scenes/Tables.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "content/scenes/PoseTable.h"
#include "content/scenes/TableReader.h"
#include "engine/core/ClassInfo.h"
#include "engine/nav/NavMesh.h"
#include "game/state/StoreKeys.h"

namespace content {
namespace {

using nlohmann::json;
using tables::Choice;
using tables::Guard;
using tables::ReadController;
using tables::Reader;

// Fills the look fields of `kind` in place. ReadLevels has already refused unknown keys on `k`, so
// a look field added here must join that key list too.
void ReadLook(const Reader& r, const json& k, const std::string& at, EnemyKind& kind) {
    using H = BodyStyle::Head;
    using W = BodyStyle::Weapon;
    // Choice compares the names in this order and lists them in its error, so a name added here is
    // accepted and advertised at once. The match is exact, case included.
    static const std::pair<const char*, H> heads[] = {
        {"hood", H::Hood},       {"band", H::Band},     {"strawHat", H::StrawHat},
        {"topknot", H::Topknot}, {"helmet", H::Helmet}, {"horns", H::Horns},
        {"flower", H::Flower},   {"cap", H::Cap},       {"wideHat", H::WideHat}};
    static const std::pair<const char*, W> weapons[] = {
        {"katana", W::Katana}, {"heavy", W::Heavy}, {"none", W::None}};
    kind.build = r.Number(k, "build", at, 0.5f, 2.f);
    kind.head = Choice(r, k, "head", at, heads);
    kind.scarf = r.Flag(k, "scarf", at);
    kind.armour = r.Flag(k, "armour", at);
    kind.metal = r.Color(k, "metal", at);
    kind.weapon = Choice(r, k, "weapon", at, weapons);
}

// Kinds go in before levels because each enemy stores its kind as an index into `t.kinds`.
void ReadLevels(const std::filesystem::path& dir, GamePlayTables& t) {
    const Reader r("levels.json");
    const json root = r.Open(dir);
    if (!root.is_object()) r.Fail("(top)", "must be an object");
    r.OnlyKeys(root, "", {"kinds", "levels"});

    const json& kinds = r.Object(root, "kinds", "");
    if (kinds.empty()) r.Fail("kinds", "no enemy kind");
    // The JSON library keeps an object's keys sorted, so kinds come in name order, not file order.
    // Adding "archer" before "bandit" moves bandit from index 0 to 1: an index holds for one load
    // and must not be saved.
    for (const auto& [name, k] : kinds.items()) {
        const std::string at = "kinds." + name;
        if (!k.is_object()) r.Fail(at, "must be an object");
        // Refuses strangers only; a field that is absent is reported by the read that asks for it.
        // The list also covers the fields ReadLook takes.
        r.OnlyKeys(k, at,
                   {"health", "strike", "chaseSpeed", "walkSpeed", "scale", "color", "build",
                    "head", "scarf", "armour", "metal", "weapon"});
        EnemyKind kind;
        kind.name = name;
        kind.health = r.Number(k, "health", at, 1.f, 1e6f);
        kind.strike = r.Number(k, "strike", at, -100.f, 0.f);
        kind.chaseSpeed = r.Number(k, "chaseSpeed", at, 0.f, 20.f);
        kind.walkSpeed = r.Number(k, "walkSpeed", at, 0.1f, 20.f);
        kind.scale = r.Number(k, "scale", at, 0.25f, 4.f);
        kind.color = r.Color(k, "color", at);
        ReadLook(r, k, at, kind);
        t.kinds.push_back(kind);
    }

    const json& levels = r.Array(root, "levels", "");
    if (levels.empty()) r.Fail("levels", "no level");
    for (size_t li = 0; li < levels.size(); ++li) {
        const std::string at = Reader::Index("levels", li);
        const json& level = levels[li];
        if (!level.is_object()) r.Fail(at, "must be an object");
        r.OnlyKeys(level, at, {"time", "extraPanel", "enemies"});
        LevelEntry entry;
        // Whole refuses a number written with a fraction, even a zero one: 90 passes, 90.0 does
        // not.
        entry.time = r.Whole(level, "time", at, 1, 3600);
        entry.extraPanel = r.Flag(level, "extraPanel", at);
        const json& enemies = r.Array(level, "enemies", at);
        if (enemies.empty()) r.Fail(at + ".enemies", "no enemy");
        for (size_t ei = 0; ei < enemies.size(); ++ei) {
            const std::string eat = Reader::Index(at + ".enemies", ei);
            const json& e = enemies[ei];
            if (!e.is_object()) r.Fail(eat, "must be an object");
            r.OnlyKeys(e, eat, {"kind", "patrol"});
            const std::string kindName = r.String(e, "kind", eat);
            // The error path needs the name, but the table keeps the position: a match on the
            // third kind gives index 2. `t.kinds` no longer grows at this stage, so the index
            // stays right.
            auto kind = std::find_if(t.kinds.begin(), t.kinds.end(),
                                     [&](const EnemyKind& k) { return k.name == kindName; });
            if (kind == t.kinds.end()) r.Fail(eat + ".kind", "unknown kind \"" + kindName + "\"");
            EnemyEntry enemy;
            enemy.kind = static_cast<int>(kind - t.kinds.begin());
            const json& patrol = r.Array(e, "patrol", eat);
            // The enemy starts on the first point, so an empty list would leave it no place to
            // stand.
            if (patrol.empty()) r.Fail(eat + ".patrol", "no patrol point");
            for (size_t pi = 0; pi < patrol.size(); ++pi) {
                // Point lays the pair on the ground: [3, -4] becomes (3, 0, -4).
                enemy.patrol.push_back(r.Point(patrol[pi], Reader::Index(eat + ".patrol", pi)));
            }
            entry.enemies.push_back(std::move(enemy));
        }
        // A level joins the table once all its enemies have passed, so a problem halfway leaves
        // out the whole level and keeps the ones before it.
        t.levels.push_back(std::move(entry));
    }
}

// Ownership lives in the store under these names: two entries sharing one would be bought
// together, and a game key among them would be overwritten by a purchase.
void CheckOwnershipKeys(const Reader& r, const std::vector<HeroEntry>& heroes) {
    // Maps each store key to who holds it. The game's own keys go in first, so a clash with one of
    // them is blamed on the character or skin.
    std::map<std::string, std::string, std::less<>> seen;
    for (const std::string_view key : StoreKeys::All) seen.emplace(key, "the game");
    // emplace leaves an existing entry alone and hands it back, so `it->second` is the earlier
    // holder. If characters[1] has a first skin whose texture equals the first character's name,
    // the error sits at characters[1].skins[0].texture and names characters[0].name as the user.
    auto claim = [&](const std::string& key, const std::string& at, const std::string& as) {
        auto [it, fresh] = seen.emplace(key, as);
        if (!fresh) r.Fail(at, "ownership key \"" + key + "\" is already used by " + it->second);
    };
    for (size_t i = 0; i < heroes.size(); ++i) {
        const std::string at = Reader::Index("characters", i);
        claim(heroes[i].name, at + ".name", at + ".name");
        // This key is derived from the name, so a clash is reported at the name field, the one the
        // designer can change.
        claim(StoreKeys::SkinChoice(heroes[i].name), at + ".name", "the skin choice of " + at);
        for (size_t k = 0; k < heroes[i].skins.size(); ++k) {
            const std::string kat = Reader::Index(at + ".skins", k) + ".texture";
            claim(heroes[i].skins[k].texture, kat, kat);
        }
    }
}

engine::Pattern ReadPattern(const Reader& r, const json& skin, const std::string& at) {
    return Choice(r, skin, "pattern", at, engine::kPatternNames);
}

void ReadCharacters(const std::filesystem::path& dir, GamePlayTables& t) {
    const Reader r("characters.json");
    const json root = r.Open(dir);
    if (!root.is_object()) r.Fail("(top)", "must be an object");
    r.OnlyKeys(root, "", {"skills", "characters"});

    const json& skills = r.Array(root, "skills", "");
    // An entry carries no name, so its place in the list is all that tells one skill from another.
    if (skills.size() != 3) r.Fail("skills", "must list the three skills");
    for (size_t i = 0; i < skills.size(); ++i) {
        const std::string at = Reader::Index("skills", i);
        if (!skills[i].is_object()) r.Fail(at, "must be an object");
        r.OnlyKeys(skills[i], at, {"cooldown", "cost"});
        // A cooldown of 0 would divide the cover's fill by zero.
        t.skills.push_back({r.Number(skills[i], "cooldown", at, 0.1f, 600.f),
                            r.Number(skills[i], "cost", at, 0.f, 100.f)});
    }

    const json& characters = r.Array(root, "characters", "");
    if (characters.empty()) r.Fail("characters", "no character");
    for (size_t i = 0; i < characters.size(); ++i) {
        const std::string at = Reader::Index("characters", i);
        const json& c = characters[i];
        if (!c.is_object()) r.Fail(at, "must be an object");
        r.OnlyKeys(c, at, {"name", "price", "owned", "hero", "skins"});
        HeroEntry h;
        h.name = r.String(c, "name", at);
        h.price = r.Price(c, "price", at);
        h.owned = r.Bool(c, "owned", at);
        // The list must be present but may be empty: a character without skins passes.
        const json& skins = r.Array(c, "skins", at);
        for (size_t k = 0; k < skins.size(); ++k) {
            const std::string kat = Reader::Index(at + ".skins", k);
            if (!skins[k].is_object()) r.Fail(kat, "must be an object");
            r.OnlyKeys(skins[k], kat, {"texture", "price", "color", "accent", "pattern", "ink"});
            SkinEntry skin;
            skin.texture = r.String(skins[k], "texture", kat);
            skin.price = r.Price(skins[k], "price", kat);
            skin.color = r.Color(skins[k], "color", kat);
            skin.accent = r.Color(skins[k], "accent", kat);
            skin.pattern = ReadPattern(r, skins[k], kat);
            skin.ink = r.Color(skins[k], "ink", kat);
            h.skins.push_back(std::move(skin));
        }
        const std::string hat = at + ".hero";
        const json& hero = r.Object(c, "hero", at);
        r.OnlyKeys(hero, hat,
                   {"health", "power", "replySpeed", "swordDamage", "skillDamage", "height", "body",
                    "trim", "blade"});
        // Health and power run on a fixed 0..100 scale, and the maxima are that cap: a lower
        // one would be named on the HUD while the bar sits full over the points above it.
        h.health = r.Number(hero, "health", hat, 1.f, 100.f);
        h.power = r.Number(hero, "power", hat, 1.f, 100.f);
        constexpr const char* kAtCap = "must be 100, the cap; let characters differ otherwise";
        // Exact comparison works here because 100 is exact in a float. 99.9 passes the range above
        // and fails here, while 150 already fails the range.
        if (h.health != 100.f) r.Fail(hat + ".health", kAtCap);
        if (h.power != 100.f) r.Fail(hat + ".power", kAtCap);
        h.replySpeed = r.Number(hero, "replySpeed", hat, 0.f, 100.f);
        h.swordDamage = r.Number(hero, "swordDamage", hat, 0.f, 1000.f);
        h.skillDamage = r.Number(hero, "skillDamage", hat, 0.f, 100.f);
        h.height = r.Number(hero, "height", hat, 1.f, 3.f);
        h.body = r.Color(hero, "body", hat);
        h.trim = r.Color(hero, "trim", hat);
        h.blade = r.Color(hero, "blade", hat);
        t.heroes.push_back(std::move(h));
    }
    // Runs last because it needs the full list. A clash therefore leaves `t.heroes` complete with
    // an error beside it, so callers must judge by `errors`, not by an empty list.
    CheckOwnershipKeys(r, t.heroes);
}

// `levels`: how many levels.json has, when it could be read.
void ReadObjectives(const std::filesystem::path& dir, std::optional<size_t> levels,
                    GamePlayTables& t) {
    const Reader r("objectives.json");
    const json root = r.Open(dir);
    if (!root.is_object()) r.Fail("(top)", "must be an object");
    r.OnlyKeys(root, "", {"objectives"});
    const json& list = r.Array(root, "objectives", "");
    for (size_t i = 0; i < list.size(); ++i) {
        // The type is tested first: get on a non-string would throw the library's own exception,
        // and Guard's line would then lack the file and field.
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            r.Fail(Reader::Index("objectives", i), "must be a non-empty text");
        t.objectives.push_back(list[i].get<std::string>());
    }
    // With five levels and four texts this reports "4 entries; one per level needs 5". Without a
    // level count the comparison is skipped.
    if (levels && list.size() != *levels)
        r.Fail("objectives", std::to_string(list.size()) + " entries; one per level needs " +
                                 std::to_string(*levels));
}

}  // namespace

// Every file has its own guard, so one bad file does not hide problems in the next. The table
// comes back even when incomplete; use it only if `errors` gained nothing.
GamePlayTables LoadGamePlayTables(const std::filesystem::path& dataDir,
                                  std::vector<std::string>& errors) {
    GamePlayTables t;
    // The result matters because a failed read can leave a partial list: a problem in levels[2]
    // leaves two levels, and counting objectives against two would add a false error.
    const bool levelsRead = Guard(errors, [&] { ReadLevels(dataDir, t); });
    Guard(errors, [&] { ReadCharacters(dataDir, t); });
    // Counted against levels.json only when it was whole; its own error says enough otherwise.
    const std::optional<size_t> levels =
        levelsRead ? std::optional<size_t>(t.levels.size()) : std::nullopt;
    Guard(errors, [&] { ReadObjectives(dataDir, levels, t); });
    // Needs no Guard, since it reports through `errors` and returns null on failure. The first
    // list holds states, the second parameters; "Victory" must exist as both.
    t.heroAnimation = ReadController(
        dataDir, "hero.json",
        {{"Dying", "Victory"}, {"Run", "Attack", "Skill1", "Skill2", "Skill3", "Dead", "Victory"}},
        errors);
    t.enemyAnimation = ReadController(
        dataDir, "enemy.json",
        {{"Stand", "Hit", "Dying"}, {"Speed", "Run", "Attack", "Victory", "BeAttacked", "Dead"}},
        errors);
    // The pointer is only lent, the table keeps ownership, and it is null when the controller
    // failed to load.
    t.heroPoses = ReadPoses(dataDir, "hero_poses.json", t.heroAnimation.get(), errors);
    t.enemyPoses = ReadPoses(dataDir, "enemy_poses.json", t.enemyAnimation.get(), errors);
    return t;
}

// Kinds are read and checked as well, then dropped with the temporary table, so `kind` in the
// returned enemies has no list to index. After an error the levels before the problem are still
// returned. The move is needed because returning a member would copy it.
std::vector<LevelEntry> LoadLevels(const std::filesystem::path& dataDir,
                                   std::vector<std::string>& errors) {
    GamePlayTables t;
    Guard(errors, [&] { ReadLevels(dataDir, t); });
    return std::move(t.levels);
}

// Skills are checked first, so a problem there returns no characters at all, while a clash of
// ownership keys returns the full list along with the error.
std::vector<HeroEntry> LoadCharacters(const std::filesystem::path& dataDir,
                                      std::vector<std::string>& errors) {
    GamePlayTables t;
    Guard(errors, [&] { ReadCharacters(dataDir, t); });
    return std::move(t.heroes);
}

// The pointers in `receivers` must not be null, as each is dereferenced. With no receivers, every
// event is reported.
void CheckAnimationEvents(const engine::AnimationController& controller, const std::string& owner,
                          const std::vector<const engine::ClassInfo*>& receivers,
                          std::vector<std::string>& errors) {
    for (const engine::AnimationClip& clip : controller.Clips()) {
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const std::string& op = clip.events[i].operation;
            const bool received = std::any_of(receivers.begin(), receivers.end(), [&](auto* c) {
                return c->FindOperation(op) != nullptr;
            });
            if (!received)
                errors.push_back(controller.SourceName() + ": clips." + clip.name + ".events[" +
                                 std::to_string(i) + "].call: no operation \"" + op + "\" on " +
                                 owner);
        }
    }
}

// Kept apart from loading because it needs the built mesh. Levels and enemies are stored in file
// order, so the indices in the message match the file.
void CheckPatrolPoints(const GamePlayTables& tables, const engine::NavMesh& mesh,
                       std::vector<std::string>& errors) {
    for (size_t li = 0; li < tables.levels.size(); ++li) {
        const auto& enemies = tables.levels[li].enemies;
        for (size_t ei = 0; ei < enemies.size(); ++ei) {
            for (size_t pi = 0; pi < enemies[ei].patrol.size(); ++pi) {
                const glm::vec3 p = enemies[ei].patrol[pi];
                const auto on = mesh.NearestPoint(p, 2.f);
                // Height is left out: points carry y 0, while the mesh may lie higher or lower.
                // The zeros for a missing result do not pass as a hit, because the next line tests
                // `on` first.
                const float dx = on ? on->x - p.x : 0.f, dz = on ? on->z - p.z : 0.f;
                // Compares squares to spare a root: the limit is 0.3 squared, 0.09. Offsets of 0.2
                // and 0.2 give 0.08 and pass; 0.3 and 0.1 give 0.10 and fail.
                const bool near = on && dx * dx + dz * dz <= kPatrolTolerance * kPatrolTolerance;
                if (!near)
                    errors.push_back("levels.json: levels[" + std::to_string(li) + "].enemies[" +
                                     std::to_string(ei) + "].patrol[" + std::to_string(pi) +
                                     "]: off the navigation mesh");
            }
        }
    }
}

}  // namespace content
