/*
 * Feeds the scene builders edited copies of the world's data tables and checks that they either
 * refuse them with one exact message or build what the edit says. The data folder is copied to a
 * temporary directory, the parsed JSON is changed and written back, and a scene is loaded whose
 * builder reads that copy, so the real tables stay untouched. The bad-table test does this inline;
 * the others go through EditedWorld, then look up built objects or spawn from a spawner's
 * template. The log capture must exist before the load, because the messages are logged during the
 * build.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/scenes/Scene1.h"
#include "content/scenes/Scene2.h"
#include "engine/core/ContentDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyInstance.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::ElementsAre;

// One way to spoil a table. The edit gets the parsed content of the one named file, and the error
// is compared with the whole log, so an edit must break a single rule and set off no second
// message.
struct BadTable {
    const char* what;
    const char* file;
    std::function<void(json&)> edit;
    const char* error;
    const char* scene = "Scene1";  // the one built from it
};

// The world is built from a copy of the real tables with one file changed; a bad one leaves
// only the problem on screen.
TEST(SecondPathTables, EachBadTableIsNamedAndNothingIsBuilt) {
    const BadTable cases[] = {
        {"a misspelt field", "world.json", [](json& d) { d["start"]["stone"] = 3; },
         "error: world.json: start.stone: unknown field"},
        {"a negative starting count", "world.json", [](json& d) { d["start"]["keys"] = -1; },
         "error: world.json: start.keys: must be a whole number within 0..100"},
        {"a stone worth nothing", "world.json", [](json& d) { d["stones"][1]["num"] = 0; },
         "error: world.json: stones[1].num: must be a whole number within 1..1000"},
        {"a spawner without points", "world.json",
         [](json& d) { d["spawners"][0]["points"] = json::array(); },
         "error: world.json: spawners[0].points: no spawn point"},
        {"a coin inside a wall", "world.json",
         [](json& d) {
             // The point is well formed, so it is the navigation mesh check that has to turn it
             // down, not the reading of the table.
             d["coins"][3] = {10, 30};
         },
         "error: world.json: coins[3]: off the navigation mesh"},
        {"a key that is no point", "world.json", [](json& d) { d["keys"][0] = {1}; },
         "error: world.json: keys[0]: must be a point [x, z]"},
        {"a door outside the world", "world.json",
         [](json& d) {
             // Only x is out of range, 30 against a limit of 16, but the message gives both
             // ranges.
             d["doors"][0] = {30, 0};
         },
         "error: world.json: doors[0]: must lie within the world, x within -16..16 and z within "
         "-46..60"},
        {"a door with a prop in its way in", "world.json",
         [](json& d) {
             // The prop is what moves, yet the message names the door whose way in it blocks.
             d["props"][0]["at"] = {3, -2};
         },
         "error: world.json: doors[0] (its way in): off the navigation mesh"},
        {"a tree on the passage", "world.json",
         [](json& d) {
             // The JSON library makes an object of a list whose entries are all pairs starting
             // with a string, so this adds a prop with a kind and a place, while {0, 50} stays an
             // array.
             d["props"].push_back({{"kind", "tree"}, {"at", {0, 50}}});
         },
         "error: world.json: passage: off the navigation mesh"},
        {"a prop no one can build", "world.json", [](json& d) { d["props"][3]["kind"] = "statue"; },
         "error: world.json: props[3].kind: unknown kind \"statue\"; one of tree, pine, "
         "stoneLantern, lanternPost, gate, rocks, bamboo"},
        {"one point carried on where two are", "world.json",
         [](json& d) { d["transPoints"].erase(1); },
         "error: world.json: transPoints: must be two points [x, z]"},
        // The arena is laid out round where the passage places who it carries.
        {"a pillar where the boss arrives", "world.json",
         [](json& d) {
             // The pillar goes on the very point the message gives as the arrival. The last field
             // picks Scene2, whose builder is the one to report it.
             d["arena"]["pillars"][1] = {0, 25};
         },
         "error: world.json: arena: the arrival at [0, 25]: off the navigation mesh", "Scene2"},
        {"an effect that heals", "boss.json", [](json& d) { d["ring"]["damage"] = 5; },
         "error: boss.json: ring.damage: must lie within -100..0"},
        {"the boss without health", "boss.json", [](json& d) { d.erase("health"); },
         "error: boss.json: health: missing"},
        {"a slash that lasts", "boss.json", [](json& d) { d["slash"]["lifetime"] = 1; },
         "error: boss.json: slash.lifetime: unknown field"},
        {"a parameter the boss sets, missing", "anim/boss.json",
         [](json& d) {
             d["parameters"].erase("Skill3");
             // The transitions waiting for Skill3 go as well, so that the missing parameter is the
             // only thing wrong. A transition without a "when" yields null here, which differs
             // from the name, and is kept.
             json kept = json::array();
             for (const json& t : d["transitions"])
                 if (t.value("when", json()) != "Skill3") kept.push_back(t);
             d["transitions"] = kept;
         },
         "error: anim/boss.json: parameters.Skill3: missing, the game sets it"},
        {"a misspelt skill event", "anim/boss.json",
         [](json& d) { d["clips"]["Slash"]["events"][0]["call"] = "Skill2TrialStart"; },
         "error: anim/boss.json: clips.Slash.events[0].call: no operation \"Skill2TrialStart\" "
         "on the boss"},
    };
    // The errors are expected, so they are kept out of the test output while the cases run.
    engine::SetLogEcho(false);
    for (const BadTable& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case keeps one edit from leaking into the next.
        testing_support::TempDir dir;
        fs::copy(engine::ContentDirectory() / "data", dir.path(), fs::copy_options::recursive);
        json data;
        // The stream is a temporary that closes at the end of the statement. The same holds for
        // the writing below, so the file is complete before the builder opens it.
        std::ifstream(dir.path() / c.file) >> data;
        c.edit(data);
        std::ofstream(dir.path() / c.file) << data.dump(1);

        engine::LogCapture log;
        engine::Runtime runtime;
        // Starts true, so the check for false also fails if the builder never ran.
        bool built = true;
        runtime.InstallService(std::make_unique<engine::Store>(""));
        runtime.AddScene(c.scene, [&](engine::Scene& s) {
            built = std::string(c.scene) == "Scene2" ? content::BuildScene2(s, dir.path())
                                                     : content::BuildScene1(s, dir.path());
        });
        // The load itself must succeed even for a bad table; the refusal shows only in what the
        // builder returned.
        ASSERT_TRUE(runtime.LoadSceneNow(c.scene));
        EXPECT_FALSE(built);
        // Matches exactly one line, in full; an extra message fails the case too.
        EXPECT_THAT(log.Lines(), ElementsAre(c.error));
        const auto& roots = runtime.ActiveScene()->Roots();
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->name, "Content Error");
    }
    engine::SetLogEcho(true);
}

// A copy of the real tables, edited, and the world built from it.
struct EditedWorld {
    // Members are destroyed in reverse order, so the runtime goes before the log capture and the
    // directory its scene was built from.
    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::Runtime runtime;
    bool built = false;

    // Both tables are written back, even if the edit leaves one alone. The scene callback refers
    // to this object's members, so the object must stay where it was constructed.
    explicit EditedWorld(const std::function<void(json& levels, json& world)>& edit) {
        fs::copy(engine::ContentDirectory() / "data", dir.path(), fs::copy_options::recursive);
        json levels, world;
        std::ifstream(dir.path() / "levels.json") >> levels;
        std::ifstream(dir.path() / "world.json") >> world;
        edit(levels, world);
        std::ofstream(dir.path() / "levels.json") << levels.dump(1);
        std::ofstream(dir.path() / "world.json") << world.dump(1);
        runtime.InstallService(std::make_unique<engine::Store>(""));
        runtime.AddScene("Scene1",
                         [&](engine::Scene& s) { built = content::BuildScene1(s, dir.path()); });
        // A fatal assertion cannot be used in a constructor, so this one only records the failure.
        // Whether the table was accepted is left in built for the test to judge.
        EXPECT_TRUE(runtime.LoadSceneNow("Scene1"));
    }

    // What the spawner's template makes, without walking the hero into its zone.
    float SpawnedHealth(const char* spawner) {
        // A missing spawner, template or health gives -1, which matches no expected health, so the
        // caller's comparison fails instead of a null being followed.
        engine::SceneObject* zone = runtime.Find(spawner);
        if (!zone || !zone->Get<EnemyInstance>()) return -1.f;
        engine::SceneObject* enemy =
            runtime.Spawn(zone->Get<EnemyInstance>()->enemy, glm::vec3(0.f), glm::quat(1, 0, 0, 0));
        return enemy && enemy->Get<EnemyHealth>() ? enemy->Get<EnemyHealth>()->realHealth : -1.f;
    }
};

// Where things stand is the table's: moved there, they are built there.
TEST(SecondPathTables, TheWorldStandsWhereItsTableSays) {
    engine::SetLogEcho(false);
    EditedWorld w([](json&, json& world) {
        world["hero"] = {4, -30};
        world["doors"][1] = {5, 30};
        world["props"][6]["at"] = {-15, -40};  // the first tree
        world["transPoints"][0] = {-5, 41};
    });
    ASSERT_TRUE(w.built) << ::testing::PrintToString(w.log.Lines());
    // Something not found lands at -999, so a wrong path fails the comparison. Inactive objects
    // are searched as well.
    const auto at = [&](const char* path) {
        const engine::SceneObject* o = w.runtime.FindIncludingInactive(path);
        return o ? o->Position() : glm::vec3(-999.f);
    };
    EXPECT_EQ(at("AllPlayers/PlayerNinja"), glm::vec3(4.f, 0.f, -30.f));
    EXPECT_EQ(at("World/IronDoor2").x, 5.f);
    // The trigger follows its door: 2 m before it, 30 - 2 = 28, and 1 m up.
    EXPECT_EQ(at("World/DoorTrigger2"), glm::vec3(5.f, 1.f, 28.f));
    // The wall either side of the doorway, 4 m wide round x = 5, across the 40 m of the world.
    EXPECT_EQ(at("Environment/Wall 2 West").x, (-20.f + 3.f) * 0.5f);
    // The opening runs from 5 - 2 = 3 to 5 + 2 = 7. The west piece spans -20 to 3 with its centre
    // at -8.5, the east piece 7 to 20 with its centre at 13.5.
    EXPECT_EQ(at("Environment/Wall 2 East").x, (7.f + 20.f) * 0.5f);
    EXPECT_EQ(at("Environment/Props/Tree"), glm::vec3(-15.f, 0.f, -40.f));
    EXPECT_EQ(at("TransPoint1"), glm::vec3(-5.f, 0.f, 41.f));
    engine::SetLogEcho(true);
}

// A spawner names the kind it spawns; a kind renamed in the level table is not quietly
// replaced by another.
TEST(SecondPathTables, ASpawnerSpawnsTheKindItNames) {
    engine::SetLogEcho(false);
    {
        // The entry at index 1 is expected to show up as EnemyInstance3, so the object's number is
        // not the table index. EnemyInstance1 is read too, to show that the edit reached only its
        // own spawner.
        EditedWorld w([](json&, json& world) { world["spawners"][1]["kind"] = "scout"; });
        EXPECT_TRUE(w.built) << ::testing::PrintToString(w.log.Lines());
        EXPECT_EQ(w.SpawnedHealth("World/EnemyInstance1"), 60.f) << "a grunt";
        EXPECT_EQ(w.SpawnedHealth("World/EnemyInstance3"), 40.f) << "a scout";
    }
    {
        // The kind is renamed in every level's enemies too, which keeps levels.json consistent in
        // itself. Only the spawner in world.json still says "grunt", and the message lists the
        // kinds with the new name among them.
        EditedWorld w([](json& levels, json&) {
            levels["kinds"]["footman"] = levels["kinds"]["grunt"];
            levels["kinds"].erase("grunt");
            for (json& level : levels["levels"])
                for (json& enemy : level["enemies"])
                    if (enemy["kind"] == "grunt") enemy["kind"] = "footman";
        });
        EXPECT_FALSE(w.built);
        EXPECT_THAT(w.log.Lines(),
                    ElementsAre("error: world.json: spawners[0].kind: unknown kind \"grunt\"; "
                                "one of captain, footman, scout, soldier, veteran"));
    }
    engine::SetLogEcho(true);
}

}  // namespace
